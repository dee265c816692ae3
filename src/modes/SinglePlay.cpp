#include "modes/SinglePlay.h"

#include <optional>

#include "host/BuildSettings.h"
#include "kit/InitialCheck.h"
#include "kit/ScreenKit.h"
#include "modes/SavedGameText.h"
#include "rules/Grade.h"
#include "rules/SavedFiles.h"
#include "rules/SinglePlaySaves.h"

namespace vellary::modes {

namespace saved = rules::saved;

namespace {

std::string Decimal(std::int32_t v) {
    return std::to_string(v);
}

}  // namespace

SinglePlay::SinglePlay(host::Host& host, kit::AppContext& app)
    : kit::AppScreen(host, app),
      state_(host.files, host.system.DataDirectory()),
      lane_(host.scene, host.audio, state_, std::string(saved::kPinPrefix)),
      throw_(host, lane_, el_, *this),
      board_(host.ui, state_),
      leaves_(state_, saved::kScorePrefix) {}

void SinglePlay::Create() {
    kit::CreatePortraitScreen(host_.system);
}

std::vector<std::string> SinglePlay::RequiredTags() const {
    std::vector<std::string> tags = lane::ThrowElements::Tags();
    const std::vector<std::string> scores = lane::ThrowElements::SingleScoreTags();
    tags.insert(tags.end(), scores.begin(), scores.end());
    const std::vector<std::string> board = ScoreBoard::Tags();
    tags.insert(tags.end(), board.begin(), board.end());
    tags.insert(tags.end(), {"Result", "StrikeNum2", "SpareNum2", "ScoreNum", "AverageNum", "Star",
                             "GradeNum", "BestNum", "Cancel", "Start1", "Start2", "Start3", "BGM",
                             "Continue", "ContinueGame"});
    return tags;
}

host::HandlerTable SinglePlay::Handlers() {
    return {{"Next1", [this] { Next1(); }},
            {"Next2", [this] { Next2(); }},
            {"Next3", [this] { Next3(); }},
            {"Back1", [this] { Back1(); }},
            {"Back2", [this] { Back2(); }},
            {"ContinueYesBtn", [this] { ContinueYesBtn(); }},
            {"ContinueNoBtn", [this] { ContinueNoBtn(); }},
            {"CancelBtn", [this] { CancelBtn(); }},
            {"ReturnClk", [this] { ReturnClk(); }},
            {"YesBtnClk", [this] { YesBtnClk(); }},
            {"NoBtnClk", [this] { NoBtnClk(); }},
            {"ShowBoardBtn", [this] { ShowBoardBtn(); }},
            {"TouchFire", [this] { TouchFire(); }},
            {"BackBtnClk", [this] { BackBtnClk(); }},
            {"ReplayBtnClk", [this] { throw_.ReplayBtnClk(); }}};
}

void SinglePlay::Setup() {
    host::Ui& ui = host_.ui;
    // The elements, with the restart button, the messages, the banners and the board button
    // hidden as they are found.
    el_.Find(ui);
    throw_.Start();
    Result = ui.FindByTag("Result");
    StrikeNum2 = ui.FindByTag("StrikeNum2");
    SpareNum2 = ui.FindByTag("SpareNum2");
    ScoreNum = ui.FindByTag("ScoreNum");
    AverageNum = ui.FindByTag("AverageNum");
    Star = ui.FindByTag("Star");
    GradeNum = ui.FindByTag("GradeNum");
    BestNum = ui.FindByTag("BestNum");
    Cancel = ui.FindByTag("Cancel");
    Start1 = ui.FindByTag("Start1");
    Start2 = ui.FindByTag("Start2");
    Start3 = ui.FindByTag("Start3");
    BGM = ui.FindByTag("BGM");
    Continue = ui.FindByTag("Continue");
    ContinueGame = ui.FindByTag("ContinueGame");
    board_.Find();
    board_.ScoreBoardSetDisable();
    board_.Clear();
    rules::CreateScoreSheetFiles(state_);
    ui.SetActive(Result, false);
    ui.SetActive(Cancel, false);
    ui.SetActive(Start2, false);
    ui.SetActive(Start3, false);

    lane_.GetPin();
    throw_.WindMassage = el_.Frames[0];
    lane_.ContinueChk = false;
    Initialize();
    throw_.StartChk = false;
    host_.audio.Mute(el_.BallSound);

    if (const auto backs = rules::OpenGameStateFiles(state_)) {
        throw_.BackCnt = *backs;
        ui.SetText(el_.BackNum, Decimal(2 - throw_.BackCnt));
        ui.SetActive(el_.BackNum, false);
    }

    const rules::SinglePlayOpening opening = rules::ChooseSinglePlayOpening(state_);
    if (opening == rules::SinglePlayOpening::Tutorial) {
        // The first visit: the tutorial's first page stays up, and the game waits for it.
        ui.SetActive(Continue, false);
        InitialChk = false;
        host_.audio.Unmute(el_.BallSound);
        host_.audio.Play(el_.BallSound);
    } else {
        if (opening == rules::SinglePlayOpening::NewGame) {
            throw_.StartChk = true;
            ui.SetActive(Continue, false);
            host_.audio.Unmute(el_.BallSound);
            host_.audio.Play(el_.BallSound);
        } else {
            ShowSavedGame();
        }
        ui.SetActive(Start1, false);
        InitialChk = true;
    }
    ReadRecords();
    ApplyDifficulty();
    ui.SetText(Star, StarString);
    RequestInterstitial();
}

void SinglePlay::Initialize() {
    host::Ui& ui = host_.ui;
    lane::ThrowController& t = throw_;
    if (lane_.ContinueChk) {
        const rules::ContinuedGame saved = rules::ReadContinuedGame(state_);
        t.BackCnt = saved.game.BackCnt;
        t.GameRound = saved.game.GameRound;
        lane_.FallCntBefore = saved.game.FallCntBefore;
        Record = saved.game.score;
        ui.SetText(el_.Frame, t.GameRound < 20 ? "Frame " + Decimal((t.GameRound + 2) / 2)
                                               : std::string("Bonus"));
        // The label stands in the top bar while a second ball is aimed; a frame's first ball
        // shows its banner instead (the spin phase hides the label then).
        ui.SetActive(el_.Frame, true);
        board_.Restore(saved.sheet, Record);
        leaves_.Restore();
        board_.ShowSplits(leaves_);
    } else {
        t.BackCnt = 0;
        t.GameRound = 0;
        Record = {};
        lane_.FallCntBefore = 0;
        rules::CreateScoreSheetFiles(state_);
        board_.Clear();
    }
    ui.SetText(el_.BackNum, Decimal(2 - t.BackCnt));
    t.Reset();
    lane_.PinDestroy();
    lane_.GetPin();
    host_.scene.SetCameraPosition(host::kCameraHome);
    t.StartChk = true;
    ui.SetActive(Result, false);
    ResultChk = false;
    host_.audio.Unmute(el_.BallSound);
    host_.audio.Play(el_.BallSound);
    host_.audio.Unmute(BGM);
    host_.audio.Play(BGM);
    ReadRecords();
    ApplyDifficulty();
    ui.SetText(Star, StarString);
}

bool SinglePlay::DifficultyFor(std::int32_t AverageScore, Difficulty& out) {
    // Meter speed by grade: a sweep of the meter takes 1.67 s at one star, 0.56 s at five.
    static constexpr float kLevel[] = {0.6f, 0.9f, 1.2f, 1.5f, 1.8f};
    const int grade = rules::GradeFor(AverageScore);
    if (grade == 0) return false;
    out = {kLevel[grade - 1], rules::GradeStars(grade)};
    return true;
}

void SinglePlay::ApplyDifficulty() {
    Difficulty d{};
    if (!DifficultyFor(Records.AverageScore, d)) return;
    throw_.Level = d.Level;
    StarString = d.StarString;
}

void SinglePlay::ReadRecords() {
    Records = rules::ReadLifetimeRecords(state_);
}

void SinglePlay::ShowScores() {
    host_.ui.SetText(el_.Score, Decimal(Record.CurrentScore));
    host_.ui.SetText(el_.StrikeNum, Decimal(Record.Strike));
    host_.ui.SetText(el_.SpareNum, Decimal(Record.Spare));
}

void SinglePlay::ScoreRoll() {
    rules::ScoreCal(Record, throw_.GameRound, lane_.FallCnt, lane_.FallCntBefore);
    const int cell =
        board_.SetBoardScore(throw_.GameRound, lane_.FallCnt, lane_.FallCntBefore, Record);
    leaves_.Roll(cell, throw_.GameRound, lane_.PinState);
    board_.ShowSplits(leaves_);
    // The top bar shows the roll at once: the game's last roll has no spin phase after it.
    ShowScores();
}

void SinglePlay::ShowSavedGame() {
    const rules::SavedGame saved = rules::ReadSavedGame(state_);
    host_.ui.SetText(ContinueGame, FrameAndRoll(saved.GameRound, saved.score.StrikeBefore) +
                                       " \u00B7 Score " + Decimal(saved.score.CurrentScore));
}

bool SinglePlay::GameOver() {
    if (!rules::GameOverChk(Record, throw_.GameRound, lane_.FallCnt)) return false;
    rules::RecordFinishedGame(Records, Record);
    finished_ = FinishedGame(host_.system.Today(), "SinglePlay", Record.CurrentScore,
                             board_.Marks(), leaves_);
    return true;
}

bool SinglePlay::NextRound() {
    return rules::NextRound(throw_.GameRound, lane_.FallCntBefore, lane_.FallCnt);
}

void SinglePlay::CloseBoard() {
    board_.ScoreBoardSetDisable();
}

void SinglePlay::Update() {
    if (InitialChk) {
        throw_.Frame();
        // From the first ball on, the roll's count rewrites the sheet and the pins: a saved game
        // still offered would come back with marks and a rack that are not its own.
        if (!rolled_ && throw_.Phase() == lane::ThrowPhase::Rolling)
            rolled_ = rules::WithdrawSavedGame(state_);
        // The lane swings behind the continue prompt, but the banner of the game not yet
        // begun stays down: the prompt names the saved game.
        if (!throw_.StartChk) host_.ui.SetActive(throw_.WindMassage, false);
        if (throw_.Phase() == lane::ThrowPhase::Over) ShowResult();
    }
    BackKey();
}

void SinglePlay::ShowResult() {
    host::Ui& ui = host_.ui;
    ResultChk = true;
    ui.SetActive(Result, true);
    host_.audio.Mute(el_.BallSound);
    host_.audio.Mute(BGM);
    ui.SetText(BestNum, Decimal(Records.BestScore));
    ui.SetText(GradeNum, StarString);
    // The mean of the finished games; the saved average (the meters' speed) is another figure.
    ui.SetText(AverageNum, Decimal(rules::MeanOfFinishedGames(Records.TotScore, Records.GameCnt)));
    ui.SetText(ScoreNum, Decimal(Record.CurrentScore));
    ui.SetText(StrikeNum2, Decimal(Record.Strike));
    ui.SetText(SpareNum2, Decimal(Record.Spare));
}

void SinglePlay::BackKey() {
    if (!host_.input.HasBackKey() || !host_.input.BackKeyHeld()) return;
    // The leave panel opens during the aiming phases only.
    if (!ResultChk && throw_.StartChk && throw_.CancelChk2 && !throw_.BoardChk) {
        throw_.CancelChk = true;
        host_.ui.SetActive(Cancel, true);
    }
    // Before the game starts (tutorial, continue prompt) the key goes back to the menu and
    // saves nothing.
    if (!throw_.StartChk) host_.system.LoadScreen("MainMenu");
}

void SinglePlay::Next1() {
    host_.ui.SetActive(Start1, false);
    host_.ui.SetActive(Start2, true);
}

void SinglePlay::Next2() {
    host_.ui.SetActive(Start2, false);
    host_.ui.SetActive(Start3, true);
}

void SinglePlay::Next3() {
    state_.WriteText(saved::kInitial, "0");
    host_.audio.Play(BGM);
    host_.ui.SetActive(Start3, false);
    InitialChk = true;
    throw_.StartChk = true;
}

void SinglePlay::Back1() {
    host_.ui.SetActive(Start1, true);
    host_.ui.SetActive(Start2, false);
}

void SinglePlay::Back2() {
    host_.ui.SetActive(Start2, true);
    host_.ui.SetActive(Start3, false);
}

void SinglePlay::ContinueYesBtn() {
    lane_.ContinueChk = true;
    host_.ui.SetActive(Continue, false);
    Initialize();
    lane_.RestorePins();
}

void SinglePlay::ContinueNoBtn() {
    lane_.ContinueChk = false;
    host_.ui.SetActive(Start1, false);
    host_.ui.SetActive(Continue, false);
    Initialize();
}

void SinglePlay::CancelBtn() {
    // The leave button stays on screen under the tutorial, the continue prompt and the result;
    // there its save would write the game not yet started over the one waiting to continue.
    if (!throw_.StartChk || ResultChk) return;
    throw_.CancelChk = true;
    host_.ui.SetActive(Cancel, true);
}

void SinglePlay::ReturnClk() {
    throw_.CancelChk = false;
    host_.ui.SetActive(Cancel, false);
}

void SinglePlay::YesBtnClk() {
    // A finished game's score goes into the recent-games history and the game into the roll
    // history once, with its records.
    rules::SavedBatch batch = rules::LifetimeRecordsBatch(
        state_, Records, ResultChk ? std::optional(Record.CurrentScore) : std::nullopt);
    FinishedGameInto(batch);
    rules::WriteTogether(state_, batch);
    // Starting again is a new game, even right after a continue: restoring the saved game once
    // more would stand all ten pins while the next count still adds the pins found down.
    lane_.ContinueChk = false;
    Initialize();
    // A restart from the leave panel closes it over the new game.
    ReturnClk();
}

void SinglePlay::NoBtnClk() {
    rules::SavedGame game;
    game.BackCnt = throw_.BackCnt;
    game.GameRound = throw_.GameRound;
    game.FallCntBefore = lane_.FallCntBefore;
    game.score = Record;
    rules::SavedBatch history;
    FinishedGameInto(history);
    rules::SaveOnLeave(state_, Records, ResultChk, game, history);
    app_.InitialCheck = kit::left::kSinglePlay;
    host_.system.LoadScreen("MainMenu");
}

void SinglePlay::ShowBoardBtn() {
    board_.ScoreBoardSetEnable();
    throw_.BoardChk = true;
}

void SinglePlay::FinishedGameInto(rules::SavedBatch& batch) {
    if (ResultChk && finished_) rules::AddToHistory(batch, state_, *finished_);
    finished_.reset();
}

void SinglePlay::RequestInterstitial() {
    interstitial = host_.ads.CreateInterstitial(host::settings::kInterstitialUnitId);
    if (interstitial) interstitial->Load();
}

}  // namespace vellary::modes
