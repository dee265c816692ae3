#include "modes/AIPlay.h"

#include "rules/Grade.h"
#include "rules/SavedFiles.h"
#include "screens/InitialCheck.h"

namespace vellary::modes {

AIPlay::AIPlay(host::Host& host, screens::AppContext& app)
    : MatchScreen(host, app, rules::AIPlayFiles(), screens::AdSlot::AIPlay,
                  screens::left_screen::kAIPlay,
                  Seated({{"You", "Your turn"}, {"Computer", "Computer's turn"}})),
      computer_(host.input, match_.Standing) {}

host::HandlerTable AIPlay::Handlers() {
    host::HandlerTable handlers = SharedHandlers();
    handlers["ContinueNoBtn"] = [this] { ContinueNoBtn(); };
    handlers["YesBtnClk"] = [this] { YesBtnClk(); };
    return handlers;
}

std::int32_t AIPlay::LevelFor(std::int32_t AverageScore) {
    const int grade = rules::GradeFor(AverageScore);
    return grade == 0 ? 1 : grade;
}

void AIPlay::Setup() {
    host::Ui& ui = host_.ui;
    FindMatchElements();
    if (Offer != rules::SavedMatchOffer::None) {
        // The prompt waits for the player; the lane runs behind it but takes no throw.
        host_.audio.Mute(el_.BallSound);
        ShowSavedMatch();
    } else {
        throw_.StartChk = true;
        ui.SetActive(Continue, false);
        host_.audio.Unmute(el_.BallSound);
        host_.audio.Play(el_.BallSound);
        host_.audio.Play(BGM);
        // The first match starts from the start values at once.
        StartFreshMatch();
    }
    AverageScore = state_.ReadInt(rules::saved::kAvScore);
    Level = LevelFor(AverageScore);
    ShowStars();
    AIPlayChk = true;
    FinishSetup();
}

void AIPlay::AfterAimingPhase() {
    if (ComputerOnTurn()) computer_.Step(throw_, Level);
}

void AIPlay::ContinueNoBtn() {
    ContinueChk = false;
    host_.ui.SetActive(Continue, false);
    Initialize();
    computer_.TimerAI = 0;
}

void AIPlay::YesBtnClk() {
    // Playing again is a new match, even right after a continue: restoring the saved match
    // once more would stand all ten pins while the next count still adds the pins found down.
    ContinueChk = false;
    // A finished match played again was saved as it ended: its win and its history line count
    // once; a save that failed then is tried again now.
    if (ResultChk) SaveResult(false);
    Initialize();
    // A match started over in the middle of one of the computer's phases: its next turn
    // waits from the start again.
    computer_.TimerAI = 0;
    ReturnClk();
}

void AIPlay::MatchLeft(rules::SavedBatch& batch) {
    const rules::MatchRecord r = match_.Record();
    const rules::WinCounts wins = rules::FinishedMatchWins(state_, r.Players[0].CurrentScore,
                                                           r.Players[1].CurrentScore, batch);
    YouWin = wins.YouWin;
    AIWin = wins.AIWin;
}

}  // namespace vellary::modes
