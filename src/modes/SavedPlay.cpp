#include "modes/SavedPlay.h"

#include "rules/PinFiles.h"
#include "screens/SaveTexts.h"

namespace vellary::modes {

SavedPlay::SavedPlay(host::Host& host, screens::AppContext& app, std::string pinPrefix,
                     screens::AdSlot slot, std::int32_t leftValue)
    : PlayScreen(host, app, slot, leftValue), pinPrefix_(std::move(pinPrefix)) {}

std::vector<std::string> SavedPlay::RequiredTags() const {
    std::vector<std::string> tags = PlayScreen::RequiredTags();
    tags.insert(tags.end(), {"Result", "GradeNum", "Continue", "ContinueGame"});
    return tags;
}

host::HandlerTable SavedPlay::SharedHandlers() {
    host::HandlerTable handlers = PlayScreen::SharedHandlers();
    handlers["ContinueYesBtn"] = [this] { ContinueYesBtn(); };
    handlers["ResultSheetBtn"] = [this] { ResultSheetBtn(); };
    return handlers;
}

void SavedPlay::FindElements() {
    PlayScreen::FindElements();
    host::Ui& ui = host_.ui;
    Result = ui.FindByTag("Result");
    GradeNum = ui.FindByTag("GradeNum");
    Continue = ui.FindByTag("Continue");
    ContinueGame = ui.FindByTag("ContinueGame");
    ResultNote = ui.FindByName("ResultNote");
}

void SavedPlay::ShowSavedRestarts(std::optional<std::int32_t> backs) {
    if (!backs) return;
    Rolls().BackCnt = *backs;
    host_.ui.SetText(el_.BackNum, std::to_string(2 - *backs));
    host_.ui.SetActive(el_.BackNum, false);
}

void SavedPlay::ShowContinuedFrame() {
    ShowFrameLabel(Rolls().GameRound());
}

bool SavedPlay::TopBarHeld() const {
    return !throw_.StartChk && host_.ui.IsActive(Continue);
}

void SavedPlay::ShowFrameLabel(std::int32_t round) {
    host_.ui.SetText(el_.Frame, lane::FrameLabel(round));
    // The label stands in the top bar while a second ball is aimed; a frame's first ball shows
    // its banner instead (the spin phase hides the label then).
    host_.ui.SetActive(el_.Frame, true);
}

void SavedPlay::SetUpGame() {
    if (ContinueChk) {
        RestoreGame();
        ShowContinuedFrame();
    } else {
        NewGame();
    }
    resultSaved_ = false;
    host_.ui.SetActive(Result, false);
}

void SavedPlay::AfterThrowFrame() {
    // From the first ball on, the roll's count rewrites the sheets and the pins: a saved game
    // still offered would come back with marks and a rack that are not its own.
    if (offerOnDisk_ && throw_.Phase() == lane::ThrowPhase::Rolling)
        offerOnDisk_ = !WithdrawOffer();
    if (throw_.Phase() == lane::ThrowPhase::Over) ShowResult();
}

void SavedPlay::BallScored(bool over) {
    if (!rules::WritePinFiles(state_, pinPrefix_, Rolls().Standing)) BallNotSaved();
    // The game is saved as it ends, so its result is kept whichever button leaves it, and
    // even when the game is closed on its result panel.
    if (over) {
        resultSaved_ = false;
        host_.ui.SetText(ResultNote, "");
        SaveResult(false);
    }
}

void SavedPlay::ShowResult() {
    if (!ResultChk) {
        // One panel at a time: a game that ends under the leave panel (a ball still rolling
        // when it opened) or the open sheet closes them before its result shows.
        ReturnClk();
        CloseOpenBoard();
        // The result covers the lane: nothing of the last throw (its wind box, its meters, its
        // banner or comment) stands behind it.
        host::Ui& ui = host_.ui;
        for (const host::Element e :
             {el_.WindString, el_.WindDirection, el_.DirectionArrow, el_.SpinArrow, el_.SpinPos,
              throw_.WindMassage, throw_.Massage})
            ui.SetActive(e, false);
    }
    ResultChk = true;
    // The finished sheet stands in the result's place while it is open.
    host_.ui.SetActive(Result, !throw_.BoardChk);
    host_.audio.Mute(el_.BallSound);
    host_.audio.Mute(BGM);
    ShowResultFigures();
}

void SavedPlay::ResultSheetBtn() {
    if (!ResultChk) return;
    ShowBoardBtn();
}

void SavedPlay::ContinueYesBtn() {
    if (!CanContinue()) return;
    ContinueChk = true;
    host_.ui.SetActive(Continue, false);
    Initialize();
    // The rack as the saved game left it.
    lane_.RestorePins(Rolls().NextRack());
}

void SavedPlay::FinishedGameInto(rules::SavedBatch& batch) {
    if (finished_) rules::AddToHistory(batch, state_, *finished_);
}

bool SavedPlay::SaveResult(bool leaving) {
    if (resultSaved_) return true;
    const rules::SaveOutcome outcome = rules::SaveTogether(state_, FinishedSave());
    Tell(outcome, leaving, true);
    resultSaved_ = !outcome.failed;
    if (resultSaved_) finished_.reset();
    return resultSaved_;
}

void SavedPlay::BallNotSaved() {
    rules::SaveOutcome outcome;
    outcome.failed = true;
    outcome.why = "a ball's files could not be written to the data folder";
    Tell(outcome, true, false);
}

void SavedPlay::Tell(const rules::SaveOutcome& outcome, bool leaving, bool finished) {
    std::string note, line;
    if (outcome.failed) {
        note = screens::kNotSaved;
        line = outcome.why;
        if (app_.saveFailure.empty()) app_.saveFailure = outcome.why;
    } else if (finished && !outcome.unread.empty()) {
        note = screens::kRecordsUnread;
        line = "My Records shows which.";
    }
    if (note.empty()) return;
    if (leaving) {
        app_.noticeTitle = note;
        app_.noticeLine = line;
    } else {
        host_.ui.SetText(ResultNote, note);
    }
}

void SavedPlay::Hidden() {
    // As the leave button: before the start its save would write over the game waiting to
    // continue; once over, the records of the finished game are written by leaving, once.
    if (throw_.StartChk && !ResultChk) SaveOnLeave();
}

}  // namespace vellary::modes
