#include "modes/SinglePlay.h"

#include "host/BuildSettings.h"
#include "kit/InitialCheck.h"
#include "kit/ScreenKit.h"
#include "rules/SavedFiles.h"

namespace vellary::modes {

namespace saved = rules::saved;

namespace {

std::string Decimal(std::int32_t v) {
    return std::to_string(v);
}

}  // namespace

SinglePlay::SinglePlay(host::Host& host)
    : host::ScreenController(host),
      state_(host.files, host.system.DataDirectory()),
      lane_(host.scene, host.audio, state_, std::string(saved::kPinPrefix)),
      throw_(host, lane_, el_, *this),
      board_(host.ui, state_) {}

void SinglePlay::Create() {
    kit::CreatePortraitScreen(host_.system);
}

std::vector<std::string> SinglePlay::RequiredTags() const {
    std::vector<std::string> tags = lane::ThrowElements::Tags();
    const std::vector<std::string> board = ScoreBoard::Tags();
    tags.insert(tags.end(), board.begin(), board.end());
    tags.insert(tags.end(),
                {"Result", "StrikeNum2", "SpareNum2", "ScoreNum", "AverageNum", "Star", "GradeNum",
                 "BestNum", "Cancel", "Start1", "Start2", "Start3", "BGM", "Continue"});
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
            {"BackBtnClk", [this] { BackBtnClk(); }}};
}

void SinglePlay::Setup() {
    host::Ui& ui = host_.ui;
    // The elements, with the restart button, the messages, the banners and the board button
    // hidden as they are found.
    el_.Find(ui);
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
    board_.Find();
    board_.ScoreBoardSetDisable();
    board_.Clear();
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

    if (state_.Exists(saved::kBackCnt)) {
        throw_.BackCnt = state_.ReadInt(saved::kBackCnt);
        ui.SetText(el_.BackNum, Decimal(2 - throw_.BackCnt));
        ui.SetActive(el_.BackNum, false);
    } else {
        state_.CreateIfMissing(saved::kBackCnt);
    }
    for (const rules::SavedFile* file : saved::kContinueReadOrder)
        state_.CreateIfMissing(*file);

    if (!state_.Exists(saved::kInitial)) {
        // The first visit: the tutorial's first page stays up, and the game waits for it.
        ui.SetActive(Continue, false);
        InitialChk = false;
        host_.audio.Unmute(el_.BallSound);
        host_.audio.Play(el_.BallSound);
    } else {
        if (!ContinueOffered()) {
            throw_.StartChk = true;
            ui.SetActive(Continue, false);
            host_.audio.Unmute(el_.BallSound);
            host_.audio.Play(el_.BallSound);
        }
        ui.SetActive(Start1, false);
        InitialChk = true;
    }
    ReadRecords();
    ApplyDifficulty();
    ui.SetText(Star, StarString);
    RequestInterstitial();
}

bool SinglePlay::ContinueOffered() const {
    // "/Initial.txt" is asked whether it is not 0, as an integer: a hand-edited "2" still means
    // a game was left.
    if (state_.ReadInt(saved::kInitial) == 0) return false;
    if (state_.ReadInt(saved::kGameRound) == 0) return false;
    if (!state_.Exists(saved::kInitial2) || !state_.Exists(saved::kInitial3)) return false;
    // Only a game that play can reach: its values in range, at most two restarts used, and on a
    // second roll pin files that agree with the first roll's count.
    rules::PlayerScore s;
    s.CurrentScore = state_.ReadInt(saved::kCurrentScore);
    s.Strike = state_.ReadInt(saved::kStrike);
    s.Spare = state_.ReadInt(saved::kSpare);
    s.StrikeBefore = state_.ReadFlag(saved::kStrikeBefore);
    s.StrikeBefore2 = state_.ReadFlag(saved::kStrikeBefore2);
    s.SpareBefore = state_.ReadFlag(saved::kSpareBefore);
    const std::int32_t round = state_.ReadInt(saved::kGameRound);
    const std::int32_t before = state_.ReadInt(saved::kFallCntBefore);
    if (!rules::SavedGameInRange(s, round, before)) return false;
    const std::int32_t backs = state_.ReadInt(saved::kBackCnt);
    if (backs < 0 || backs > 2) return false;
    if (round % 2 != 0) {
        int down = 0;
        for (int k = 0; k < saved::kPins; ++k)
            if (state_.ReadInt(saved::PinFile(k)) == 0) ++down;
        if (down != before) return false;
    }
    return true;
}

void SinglePlay::Initialize() {
    host::Ui& ui = host_.ui;
    lane::ThrowController& t = throw_;
    if (lane_.ContinueChk) {
        t.BackCnt = state_.ReadInt(saved::kBackCnt);
        t.GameRound = state_.ReadInt(saved::kGameRound);
        lane_.FallCntBefore = state_.ReadInt(saved::kFallCntBefore);
        Record.CurrentScore = state_.ReadInt(saved::kCurrentScore);
        Record.Strike = state_.ReadInt(saved::kStrike);
        Record.Spare = state_.ReadInt(saved::kSpare);
        Record.StrikeBefore = state_.ReadFlag(saved::kStrikeBefore);
        Record.StrikeBefore2 = state_.ReadFlag(saved::kStrikeBefore2);
        Record.SpareBefore = state_.ReadFlag(saved::kSpareBefore);
        ui.SetText(el_.Frame, t.GameRound < 20 ? "Frame " + Decimal((t.GameRound + 2) / 2)
                                               : std::string("Bonus"));
        board_.Restore(t.GameRound, Record.Strike, Record.Spare, Record.CurrentScore);
    } else {
        t.BackCnt = 0;
        t.GameRound = 0;
        Record = {};
        lane_.FallCntBefore = 0;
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
    if (AverageScore <= 100)
        out = {0.6f, "\u2605"};
    else if (AverageScore <= 150)
        out = {0.9f, "\u2605\u2605"};
    else if (AverageScore <= 200)
        out = {1.2f, "\u2605\u2605\u2605"};
    else if (AverageScore <= 250)
        out = {1.5f, "\u2605\u2605\u2605\u2605"};
    else if (AverageScore <= 300)
        out = {1.8f, "\u2605\u2605\u2605\u2605\u2605"};
    else
        return false;
    return true;
}

void SinglePlay::ApplyDifficulty() {
    Difficulty d{};
    if (!DifficultyFor(AverageScore, d)) return;
    throw_.Level = d.Level;
    StarString = d.StarString;
}

void SinglePlay::ReadRecords() {
    AverageScore = state_.ReadInt(saved::kAvScore);
    GameCnt = state_.ReadInt(saved::kGameCnt);
    if (GameCnt <= 0) GameCnt = 1;  // a damaged count would divide the average by zero
    TotScore = state_.ReadInt(saved::kTotScore);
    BestScore = state_.ReadInt(saved::kBestScore);
    TotStrike = state_.ReadInt(saved::kTotStrike);
    TotSpare = state_.ReadInt(saved::kTotSpare);
}

void SinglePlay::WriteRecords() {
    state_.WriteInt(saved::kTotScore, TotScore);
    state_.WriteInt(saved::kAvScore, AverageScore);
    state_.WriteInt(saved::kGameCnt, GameCnt);
    state_.WriteInt(saved::kBestScore, BestScore);
    state_.WriteInt(saved::kTotStrike, TotStrike);
    state_.WriteInt(saved::kTotSpare, TotSpare);
}

void SinglePlay::GameEnd() {
    GameCnt += 1;
    if (Record.CurrentScore > BestScore) BestScore = Record.CurrentScore;
    TotScore += Record.CurrentScore;
    AverageScore = TotScore / GameCnt;
    TotStrike += Record.Strike;
    TotSpare += Record.Spare;
}

void SinglePlay::ShowScores() {
    host_.ui.SetText(el_.Score, Decimal(Record.CurrentScore));
    host_.ui.SetText(el_.StrikeNum, Decimal(Record.Strike));
    host_.ui.SetText(el_.SpareNum, Decimal(Record.Spare));
}

void SinglePlay::ScoreRoll() {
    rules::ScoreCal(Record, throw_.GameRound, lane_.FallCnt, lane_.FallCntBefore);
    board_.SetBoardScore(throw_.GameRound, lane_.FallCnt, lane_.FallCntBefore, Record.StrikeBefore,
                         Record.Strike, Record.Spare, Record.CurrentScore);
}

bool SinglePlay::GameOver() {
    if (!rules::GameOverChk(Record, throw_.GameRound, lane_.FallCnt)) return false;
    GameEnd();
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
        if (throw_.FireCnt >= 4) ShowResult();
    }
    BackKey();
}

void SinglePlay::ShowResult() {
    host::Ui& ui = host_.ui;
    ResultChk = true;
    ui.SetActive(Result, true);
    host_.audio.Mute(el_.BallSound);
    host_.audio.Mute(BGM);
    ui.SetText(BestNum, Decimal(BestScore));
    ui.SetText(GradeNum, StarString);
    ui.SetText(AverageNum, Decimal(AverageScore));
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
    throw_.CancelChk = true;
    host_.ui.SetActive(Cancel, true);
}

void SinglePlay::ReturnClk() {
    throw_.CancelChk = false;
    host_.ui.SetActive(Cancel, false);
}

void SinglePlay::YesBtnClk() {
    WriteRecords();
    // Starting again is a new game, even right after a continue: restoring the saved game once
    // more would stand all ten pins while the next count still adds the pins found down.
    lane_.ContinueChk = false;
    Initialize();
    // A restart from the leave panel closes it over the new game.
    ReturnClk();
}

void SinglePlay::NoBtnClk() {
    WriteRecords();
    if (ResultChk) {
        for (const rules::SavedFile* file : saved::kSinglePlayStateFiles)
            state_.WriteText(*file, "0");
        for (int k = 0; k < saved::kPins; ++k)
            state_.WriteText(saved::PinFile(k), "1");
    } else {
        state_.WriteText(saved::kInitial, "1");
        state_.WriteText(saved::kInitial2, "0");
        state_.WriteText(saved::kInitial3, "0");
        state_.WriteInt(saved::kBackCnt, throw_.BackCnt);
        state_.WriteInt(saved::kGameRound, throw_.GameRound);
        state_.WriteInt(saved::kFallCntBefore, lane_.FallCntBefore);
        state_.WriteInt(saved::kCurrentScore, Record.CurrentScore);
        state_.WriteInt(saved::kStrike, Record.Strike);
        state_.WriteInt(saved::kSpare, Record.Spare);
        state_.WriteFlag(saved::kStrikeBefore, Record.StrikeBefore);
        state_.WriteFlag(saved::kStrikeBefore2, Record.StrikeBefore2);
        state_.WriteFlag(saved::kSpareBefore, Record.SpareBefore);
        // On an odd index the pin files keep the rack the second roll will face.
        if (throw_.GameRound % 2 == 0)
            for (int k = 0; k < saved::kPins; ++k)
                state_.WriteText(saved::PinFile(k), "1");
    }
    kit::InitialCheck = kit::left::kSinglePlay;
    host_.system.LoadScreen("MainMenu");
}

void SinglePlay::ShowBoardBtn() {
    board_.ScoreBoardSetEnable();
    throw_.BoardChk = true;
}

void SinglePlay::RequestInterstitial() {
    interstitial = host_.ads.CreateInterstitial(host::settings::kInterstitialUnitId);
    if (interstitial) interstitial->Load();
}

}  // namespace vellary::modes
