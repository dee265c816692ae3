#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Screen.h"
#include "kit/AdSlots.h"
#include "kit/AppContext.h"
#include "lane/Lane.h"
#include "lane/ThrowController.h"
#include "rules/History.h"
#include "rules/Leave.h"
#include "rules/RollCount.h"
#include "rules/SaveJournal.h"
#include "rules/SavedState.h"

namespace vellary::modes {

// What every play screen does around the throws: the lane, its elements and the throw
// controller; the setup's first steps; a new or a continued game (Initialize); the per-frame
// routine; the back key and the leave panel; the continue prompt's yes; the result panel; the
// leave to the menu; the advert requested at the start. The single-player game and the two
// match screens add what is theirs: their score records, their boards, their saved files and
// their result figures.
class PlayScreen : public kit::AppScreen, protected lane::ThrowScreen {
  public:
    void Create() override;
    void Update() override;
    std::vector<std::string> RequiredTags() const override;

    // --- Buttons every play screen has ---
    void ContinueYesBtn();
    void CancelBtn();
    void ReturnClk();
    void NoBtnClk();
    void ShowBoardBtn();
    void TouchFire() { throw_.TouchFire(); }
    void BackBtnClk() { throw_.BackBtnClk(); }

    // --- State, by the game's own names (tests read it) ---
    lane::ThrowController& Throw() { return throw_; }
    const lane::ThrowController& Throw() const { return throw_; }
    lane::Lane& GetLane() { return lane_; }

    // The next Initialize continues the saved game rather than starting a new one.
    bool ContinueChk = false;
    bool ResultChk = false;   // the result panel shows
    bool InitialChk = false;  // the per-frame routine runs (the throws are live)
    std::string StarString;

  protected:
    // pinPrefix: the lane's pin files; slot: the screen's advert; leftValue: what InitialCheck
    // becomes when the screen is left.
    PlayScreen(host::Host& host, kit::AppContext& app, std::string pinPrefix, kit::AdSlot slot,
               std::int32_t leftValue);

    // The buttons the screens share, by their handler names.
    host::HandlerTable SharedHandlers();
    // Setup's first steps: the throw's elements (the restart button, messages, banners and
    // board button hidden as they are found) and the screen's own shared ones; the roll record
    // starts.
    void FindElements();
    // The restart count a saved game left, when its file was there: shown as 2 - BackCnt,
    // hidden until an aiming phase shows it.
    void ShowSavedRestarts(std::optional<std::int32_t> backs);
    // A new game, or the saved one when ContinueChk is set.
    void Initialize();
    // The frame label of a continued game's next roll, standing in the top bar.
    void ShowContinuedFrame();
    void RequestInterstitial();
    // The finished game's history line, once: into the save of a finished game that is left,
    // or written by itself when it is played again from its result.
    void FinishedGameInto(rules::SavedBatch& batch);
    void WriteFinishedGame();

    // --- What each screen does in the shared steps ---
    // Initialize: the saved game's values and sheets into the screen (ContinueChk set).
    virtual void RestoreGame() = 0;
    // End of roll: the game scores the ball and the sheet shows it; what follows. The pin
    // files take the count's rack afterwards.
    virtual lane::RollOutcome ScoreBall(const rules::RollCount& count) = 0;
    // Initialize: the start values of a new game and its empty sheets.
    virtual void NewGame() = 0;
    // Initialize, after the lane and the sounds are ready.
    virtual void GameReady() {}
    // The top bar's score texts: at the start of a game and after each ball.
    virtual void ShowScores() = 0;
    // The continue prompt's yes has a saved game to take.
    virtual bool CanContinue() const { return true; }
    // Every frame, before the throw's.
    virtual void BeforeThrowFrame() {}
    // The saved game still offered on disk is withdrawn (the first ball of this opening rolls);
    // true once nothing is offered any more.
    virtual bool WithdrawOffer() = 0;
    // The back key opens the leave panel over the open score board too.
    virtual bool LeavesOverBoard() const = 0;
    // The result panel's figures.
    virtual void ShowResultFigures() = 0;
    // The leave button's save.
    virtual void SaveOnLeave() = 0;
    // The score board opens.
    virtual void OpenBoard() = 0;

    rules::SavedState state_;
    lane::Lane lane_;
    lane::ThrowElements el_;
    lane::ThrowController throw_;

    host::Element Result, GradeNum, Star, Cancel, BGM, Continue, ContinueGame;
    // The game just finished, until its history line is written.
    std::optional<rules::HistoryGame> finished_;
    // A saved game is still offered on disk; it is withdrawn when a ball of this opening first
    // rolls, before the roll's count rewrites the lane's files.
    bool offerOnDisk_ = true;

  private:
    lane::RollOutcome ScoreRoll(const lane::RollResult& roll) final;
    void ShowResult();
    void BackKey();

    std::string pinPrefix_;
    kit::AdSlot slot_;
    std::int32_t leftValue_;
};

}  // namespace vellary::modes
