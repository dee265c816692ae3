#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Screen.h"
#include "kit/AdSlots.h"
#include "kit/AppContext.h"
#include "lane/Lane.h"
#include "lane/ThrowController.h"
#include "modes/ScoreBoard.h"
#include "modes/SheetLeaves.h"
#include "rules/LifetimeRecords.h"
#include "rules/PlayerScore.h"
#include "rules/SavedState.h"

namespace vellary::modes {

// One player bowls a ten-frame game. The first visit teaches the three touches on three
// pages; a game left through the leave panel is offered again on the next visit; the meters
// swing faster the better the player's lifetime average; the end of a game updates the
// lifetime records and shows the result.
class SinglePlay : public kit::AppScreen, private lane::ThrowScreen {
  public:
    // The advert this screen requested when it last opened; the menu shows it on the way back.
    SinglePlay(host::Host& host, kit::AppContext& app);

    std::shared_ptr<host::InterstitialAd>& interstitial =
        app_.Interstitial(kit::AdSlot::SinglePlay);

    void Create() override;
    void Setup() override;
    void Update() override;
    host::HandlerTable Handlers() override;
    std::vector<std::string> RequiredTags() const override;

    // --- Buttons ---
    void Next1();
    void Next2();
    void Next3();
    void Back1();
    void Back2();
    void ContinueYesBtn();
    void ContinueNoBtn();
    void CancelBtn();
    void ReturnClk();
    void YesBtnClk();
    void NoBtnClk();
    void ShowBoardBtn();
    void TouchFire() { throw_.TouchFire(); }
    void BackBtnClk() { throw_.BackBtnClk(); }

    // The meter speed and the stars for a lifetime average; above 300 nothing changes.
    struct Difficulty {
        float Level;
        std::string StarString;
    };
    static bool DifficultyFor(std::int32_t AverageScore, Difficulty& out);

    // --- State, by the game's own names (tests read it) ---
    lane::ThrowController& Throw() { return throw_; }
    const lane::ThrowController& Throw() const { return throw_; }
    lane::Lane& GetLane() { return lane_; }
    ScoreBoard& Board() { return board_; }
    SheetLeaves& Leaves() { return leaves_; }

    rules::PlayerScore Record;  // CurrentScore, Strike, Spare and the three bonus flags
    // AverageScore, GameCnt (finished games plus one), TotScore, BestScore, TotStrike, TotSpare.
    rules::LifetimeRecords Records;
    bool ResultChk = false;   // the result panel shows
    bool InitialChk = false;  // the tutorial is passed: the throws run
    std::string StarString;

  private:
    // The throw's decisions for one player.
    void ShowScores() override;
    void ScoreRoll() override;
    bool GameOver() override;
    bool NextRound() override;
    void CloseBoard() override;

    // A new game, or the saved one when the lane's ContinueChk is set.
    void Initialize();
    void ApplyDifficulty();
    void ReadRecords();
    void ShowResult();
    // The continue prompt's line: where the saved game goes on, and its score.
    void ShowSavedGame();
    void BackKey();
    void RequestInterstitial();
    // The finished game goes into the roll history once, in the save of its records.
    void FinishedGameInto(rules::SavedBatch& batch);

    rules::SavedState state_;
    lane::Lane lane_;
    lane::ThrowElements el_;
    lane::ThrowController throw_;
    ScoreBoard board_;
    SheetLeaves leaves_;
    // The game just finished, until its records are written.
    std::optional<rules::HistoryGame> finished_;

    host::Element Result, StrikeNum2, SpareNum2, ScoreNum, AverageNum, Star, GradeNum, BestNum;
    host::Element Cancel, Start1, Start2, Start3, BGM, Continue, ContinueGame;
    // A ball of this opening has rolled: the saved game on disk is no longer offered.
    bool rolled_ = false;
};

}  // namespace vellary::modes
