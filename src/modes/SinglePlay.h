#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/Screen.h"
#include "modes/SavedPlay.h"
#include "modes/ScoreBoard.h"
#include "modes/SheetLeaves.h"
#include "rules/Game.h"
#include "rules/LifetimeRecords.h"
#include "rules/PlayerScore.h"
#include "rules/SinglePlaySaves.h"
#include "screens/AdSlots.h"
#include "screens/AppContext.h"

namespace vellary::modes {

// One player bowls a ten-frame game. The first visit teaches the three touches on three
// pages; a game left through the leave panel is offered again on the next visit; the meters
// swing faster the better the player's lifetime average; the end of a game updates the
// lifetime records and shows the result.
class SinglePlay : public SavedPlay {
  public:
    // The advert this screen requested when it last opened; the menu shows it on the way back.
    SinglePlay(host::Host& host, screens::AppContext& app);

    std::shared_ptr<host::InterstitialAd>& interstitial =
        app_.Interstitial(screens::AdSlot::SinglePlay);

    void Setup() override;
    host::HandlerTable Handlers() override;
    std::vector<std::string> RequiredTags() const override;

    // --- Buttons ---
    void ContinueNoBtn();
    void YesBtnClk();

    // The meter speed and the stars for a lifetime average; above 300 nothing changes.
    struct Difficulty {
        float Level;
        std::string StarString;
    };
    static bool DifficultyFor(std::int32_t AverageScore, Difficulty& out);

    // --- State, by the game's own names (tests read it) ---
    rules::Game& Game() { return game_; }
    ScoreBoard& Board() { return board_; }
    SheetLeaves& Leaves() { return leaves_; }

    // AverageScore, GameCnt (finished games plus one), TotScore, BestScore, TotStrike, TotSpare.
    rules::LifetimeRecords Records;

  private:
    // The throw's decisions for one player.
    rules::RollState& Rolls() override { return game_; }
    void ShowScores() override;
    void CloseBoard() override;

    // The play screen's steps for one player.
    void RestoreGame() override;
    lane::RollOutcome ScoreBall(const rules::RollCount& count) override;
    void NewGame() override;
    void GameReady() override;
    bool WithdrawOffer() override;
    void ShowResultFigures() override;
    rules::SavedBatch FinishedSave() override;
    void SaveOnLeave() override;
    std::string StartOverText() const override;
    void OpenBoard() override;

    void ApplyDifficulty();
    // The first visit's tutorial pages (pushed over the lane) were passed: the marker is
    // written, the music starts and so does the game.
    void TutorialPassed();
    // The continue prompt's line: where the saved game goes on, and its score.
    void ShowSavedGame();

    rules::Game game_;
    // The saved game as read when the screen opened: the continue prompt names it and its
    // yes continues it.
    rules::SavedGame offered_;
    // The saved game could not be read: its prompt offers a new game only.
    bool unreadable_ = false;
    bool CanContinue() const override { return !unreadable_; }
    ScoreBoard board_;
    SheetLeaves leaves_;

    host::Element StrikeNum2, SpareNum2, ScoreNum, AverageNum, BestNum;
};

}  // namespace vellary::modes
