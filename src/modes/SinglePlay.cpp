#include "modes/SinglePlay.h"

#include <optional>

#include "modes/SavedGameText.h"
#include "rules/Grade.h"
#include "rules/SavedFiles.h"
#include "rules/SinglePlaySaves.h"
#include "screens/InitialCheck.h"
#include "screens/SaveTexts.h"
#include "screens/TutorialClosed.h"

namespace vellary::modes {

namespace saved = rules::saved;

SinglePlay::SinglePlay(host::Host& host, screens::AppContext& app)
    : SavedPlay(host, app, std::string(saved::kPinPrefix), screens::AdSlot::SinglePlay,
                screens::left_screen::kSinglePlay),
      board_(host.ui, state_),
      leaves_(state_, saved::kScorePrefix) {}

std::vector<std::string> SinglePlay::RequiredTags() const {
    std::vector<std::string> tags = SavedPlay::RequiredTags();
    const std::vector<std::string> scores = lane::ThrowElements::SingleScoreTags();
    tags.insert(tags.end(), scores.begin(), scores.end());
    const std::vector<std::string> board = ScoreBoard::Tags();
    tags.insert(tags.end(), board.begin(), board.end());
    tags.insert(tags.end(), {"StrikeNum2", "SpareNum2", "ScoreNum", "AverageNum", "BestNum"});
    return tags;
}

host::HandlerTable SinglePlay::Handlers() {
    host::HandlerTable handlers = SharedHandlers();
    handlers["ContinueNoBtn"] = [this] { ContinueNoBtn(); };
    handlers["YesBtnClk"] = [this] { YesBtnClk(); };
    return handlers;
}

void SinglePlay::Setup() {
    host::Ui& ui = host_.ui;
    FindElements();
    StrikeNum2 = ui.FindByTag("StrikeNum2");
    SpareNum2 = ui.FindByTag("SpareNum2");
    ScoreNum = ui.FindByTag("ScoreNum");
    AverageNum = ui.FindByTag("AverageNum");
    BestNum = ui.FindByTag("BestNum");
    board_.Find();
    board_.ScoreBoardSetDisable();
    board_.Clear();
    rules::CreateScoreSheetFiles(state_);
    ui.SetActive(Result, false);
    ui.SetActive(Cancel, false);

    lane_.GetPin();
    throw_.WindMassage = el_.Frames[0];
    ContinueChk = false;
    Initialize();
    throw_.StartChk = false;
    host_.audio.Mute(el_.BallSound);

    // The restarts left are the saved game's: a new game has all of its own.
    const std::optional<std::int32_t> savedRestarts = rules::OpenGameStateFiles(state_);

    offered_ = rules::ReadSavedGame(state_);
    const rules::SinglePlayOpening opening = rules::ChooseSinglePlayOpening(state_, offered_);
    if (opening == rules::SinglePlayOpening::Tutorial) {
        // The first visit: the game's tutorial pages over the lane, and the game waits for
        // them to be passed.
        ui.SetActive(Continue, false);
        InitialChk = false;
        host_.audio.Unmute(el_.BallSound);
        host_.audio.Play(el_.BallSound);
        host_.system.PushScreen("Tutorial", screens::TutorialClosed([this](bool passed) {
                                    // The back key leaves before the game, saving nothing.
                                    if (passed)
                                        TutorialPassed();
                                    else
                                        host_.system.LoadScreen(LeaveTo());
                                }));
    } else {
        if (opening == rules::SinglePlayOpening::NewGame) {
            throw_.StartChk = true;
            ui.SetActive(Continue, false);
            host_.audio.Unmute(el_.BallSound);
            host_.audio.Play(el_.BallSound);
        } else if (opening == rules::SinglePlayOpening::Damaged) {
            // Said on the prompt; the files stay as they are until a new game is played.
            unreadable_ = true;
            ui.SetText(ui.FindByName("ContinueTitle"), std::string(screens::kSavedGameUnread));
            ui.SetText(ui.FindByName("ContinueLine"), "Start a new game to play on.");
            ui.SetText(ContinueGame, "");
            ui.SetActive(ui.FindByName("ContinueYes"), false);
        } else {
            ShowSavedRestarts(savedRestarts);
            ShowSavedGame();
        }
        InitialChk = true;
    }
    GameReady();
    RequestInterstitial();
}

void SinglePlay::RestoreGame() {
    game_.Continue(offered_, rules::ReadContinuedSheet(state_, offered_.GameRound));
    board_.Show(game_.Sheet);
    leaves_.Restore();
    board_.ShowSplits(leaves_);
}

void SinglePlay::NewGame() {
    game_.New();
    rules::CreateScoreSheetFiles(state_);
    board_.Clear();
}

void SinglePlay::GameReady() {
    Records = rules::ReadLifetimeRecords(state_);
    ApplyDifficulty();
    host_.ui.SetText(Star, StarString);
}

bool SinglePlay::DifficultyFor(std::int32_t AverageScore, Difficulty& out) {
    const int grade = rules::GradeFor(AverageScore);
    if (grade == 0) return false;
    out = {lane::MeterSpeed(grade), rules::GradeStars(grade)};
    return true;
}

void SinglePlay::ApplyDifficulty() {
    Difficulty d{};
    if (!DifficultyFor(Records.AverageScore, d)) return;
    throw_.Level = d.Level;
    StarString = d.StarString;
}

void SinglePlay::ShowScores() {
    const rules::PlayerScore s = game_.Record();
    host_.ui.SetText(el_.Score, std::to_string(s.CurrentScore));
    host_.ui.SetText(el_.StrikeNum, std::to_string(s.Strike));
    host_.ui.SetText(el_.SpareNum, std::to_string(s.Spare));
}

lane::RollOutcome SinglePlay::ScoreBall(const rules::RollCount& count) {
    const std::int32_t g = game_.GameRound();
    game_.Score(count);
    bool written = true;
    const int cell = board_.Played(game_.Sheet, g, written);
    if (!leaves_.Roll(cell, g, count.standing) || !written) BallNotSaved();
    board_.ShowSplits(leaves_);
    // The top bar shows the roll at once: the game's last roll has no spin phase after it.
    ShowScores();
    lane::RollOutcome next;
    next.over = game_.Over();
    if (next.over) {
        const rules::PlayerScore record = game_.Record();
        rules::RecordFinishedGame(Records, record);
        finished_ = FinishedGame(host_.system.Today(), "SinglePlay", record.CurrentScore,
                                 game_.Sheet.Marks(), leaves_);
    }
    next.rack = game_.NextRack();
    return next;
}

std::string SinglePlay::StartOverText() const {
    return "This game's " + std::to_string(game_.Record().CurrentScore) + " points will be lost.";
}

void SinglePlay::ShowSavedGame() {
    // The top bar behind the prompt is the saved game's too.
    ShowFrameLabel(offered_.GameRound);
    host_.ui.SetText(el_.Score, std::to_string(offered_.score.CurrentScore));
    host_.ui.SetText(el_.StrikeNum, std::to_string(offered_.score.Strike));
    host_.ui.SetText(el_.SpareNum, std::to_string(offered_.score.Spare));
    host_.ui.SetText(ContinueGame, FrameAndRoll(offered_.GameRound, offered_.score.StrikeBefore) +
                                       " \u00B7 Score " +
                                       std::to_string(offered_.score.CurrentScore));
}

void SinglePlay::CloseBoard() {
    board_.ScoreBoardSetDisable();
}

void SinglePlay::OpenBoard() {
    board_.ScoreBoardSetEnable();
}

bool SinglePlay::WithdrawOffer() {
    return rules::WithdrawSavedGame(state_);
}

void SinglePlay::ShowResultFigures() {
    host::Ui& ui = host_.ui;
    ui.SetText(BestNum, std::to_string(Records.BestScore));
    ui.SetText(GradeNum, StarString);
    // The mean of the finished games; the saved average (the meters' speed) is another figure.
    ui.SetText(AverageNum,
               std::to_string(rules::MeanOfFinishedGames(Records.TotScore, Records.GameCnt)));
    const rules::PlayerScore record = game_.Record();
    ui.SetText(ScoreNum, std::to_string(record.CurrentScore));
    ui.SetText(StrikeNum2, std::to_string(record.Strike));
    ui.SetText(SpareNum2, std::to_string(record.Spare));
}

void SinglePlay::TutorialPassed() {
    // The marker only spares the player the start's pages next time: not kept, they show again.
    static_cast<void>(state_.WriteText(saved::kInitial, "0"));
    host_.audio.Play(BGM);
    InitialChk = true;
    throw_.StartChk = true;
}

void SinglePlay::ContinueNoBtn() {
    ContinueChk = false;
    host_.ui.SetActive(Continue, false);
    Initialize();
}

rules::SavedBatch SinglePlay::FinishedSave() {
    // The score goes into the recent-games history and the game into the roll history once,
    // with its records; the game left to continue is cleared with them.
    rules::SavedBatch history;
    FinishedGameInto(history);
    return rules::LeaveBatch(state_, Records, true, game_.Saved(), history);
}

void SinglePlay::YesBtnClk() {
    if (ResultChk) {
        SaveResult(false);
    } else {
        // Starting over: the records as they stand, nothing of the game left.
        const rules::SaveOutcome outcome =
            rules::SaveTogether(state_, rules::LifetimeRecordsBatch(state_, Records));
        if (outcome.failed && app_.saveFailure.empty()) app_.saveFailure = outcome.why;
    }
    // Starting again is a new game, even right after a continue: restoring the saved game once
    // more would stand all ten pins while the next count still adds the pins found down.
    ContinueChk = false;
    Initialize();
    // A restart from the leave panel closes it over the new game.
    ReturnClk();
}

void SinglePlay::SaveOnLeave() {
    if (ResultChk) {
        SaveResult(true);
        return;
    }
    Tell(rules::SaveOnLeave(state_, Records, false, game_.Saved()), true, false);
}

}  // namespace vellary::modes
