#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modes/PlayScreen.h"
#include "rules/History.h"
#include "rules/SaveJournal.h"
#include "screens/AdSlots.h"
#include "screens/AppContext.h"

namespace vellary::modes {

// What a play screen with saved games adds to the play: the continue prompt and its yes, the
// continued game with its restarts, frame and rack, the offer withdrawn once a ball of the
// opening rolls, the pin files after every roll, the save when the screen is left, and the
// result panel with the finished game's history line. The single-player game and the two
// match screens take it; they add their games, boards, files and result figures.
class SavedPlay : public PlayScreen {
  public:
    std::vector<std::string> RequiredTags() const override;

    void ContinueYesBtn();
    // A game under way is saved as leaving saves it, so that it is offered when the game opens
    // again; a game not yet started or already over is left as it is saved.
    void Hidden() override;
    // The result panel's "Score sheet": the finished sheet, to look at; a touch or the back key
    // closes it and the result shows again.
    void ResultSheetBtn();

    // The next Initialize continues the saved game rather than starting a new one.
    bool ContinueChk = false;

  protected:
    // pinPrefix: the lane's pin files; slot and leftValue as the play's.
    SavedPlay(host::Host& host, screens::AppContext& app, std::string pinPrefix,
              screens::AdSlot slot, std::int32_t leftValue);

    // The play's buttons and the continue prompt's yes.
    host::HandlerTable SharedHandlers();
    // The play's elements and the prompt's and result's.
    void FindElements();
    // The restart count a saved game left, when its file was there: shown as 2 - BackCnt,
    // hidden until an aiming phase shows it.
    void ShowSavedRestarts(std::optional<std::int32_t> backs);
    // The top bar's frame label for a roll index, shown. Behind the continue prompt it names the
    // saved game (the screen shows its scores and level beside it), and the throw leaves it be.
    void ShowFrameLabel(std::int32_t GameRound);
    bool TopBarHeld() const override;
    // The finished game's history line, into the save of the finished game.
    void FinishedGameInto(rules::SavedBatch& batch);
    // A finished game is saved as its result shows, whichever button then leaves the result;
    // a save that failed is tried again when the result is left. True once it is saved.
    bool SaveResult(bool leaving);
    // What a save did, told to the player when it was not whole: on the result panel's note,
    // or on the next screen when this one is being left. finished: the save was a finished
    // game's (records that could not be read say that this game was not added to them).
    void Tell(const rules::SaveOutcome& outcome, bool leaving, bool finished);
    // A ball's files (its pins, its cell, its leave) not written: the game waiting to continue
    // would not be this one, which the next screen says.
    void BallNotSaved();

    // --- What each screen does with its saved games ---
    // Initialize: the saved game's values and sheets into the screen (ContinueChk set).
    virtual void RestoreGame() = 0;
    // The continue prompt's yes has a saved game to take.
    virtual bool CanContinue() const { return true; }
    // The saved game still offered on disk is withdrawn (the first ball of this opening rolls);
    // true once nothing is offered any more.
    virtual bool WithdrawOffer() = 0;
    // The result panel's figures.
    virtual void ShowResultFigures() = 0;
    // The leave button's save.
    virtual void SaveOnLeave() = 0;
    // Everything a finished game leaves on disk: its records and history, the cleared saved
    // game.
    virtual rules::SavedBatch FinishedSave() = 0;

    host::Element Result, GradeNum, Continue, ContinueGame;
    // The result panel's note: what of the finished game could not be saved.
    host::Element ResultNote;
    // The game just finished, until it is saved.
    std::optional<rules::HistoryGame> finished_;
    // The finished game on the result panel is saved.
    bool resultSaved_ = false;
    // A saved game is still offered on disk; it is withdrawn when a ball of this opening first
    // rolls, before the roll's count rewrites the lane's files.
    bool offerOnDisk_ = true;

  private:
    void SetUpGame() final;
    void AfterThrowFrame() final;
    void BallScored(bool over) final;
    void Leaving() final { SaveOnLeave(); }
    // The frame label of a continued game's next roll, standing in the top bar.
    void ShowContinuedFrame();
    void ShowResult();

    std::string pinPrefix_;
};

}  // namespace vellary::modes
