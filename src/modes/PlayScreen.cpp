#include "modes/PlayScreen.h"

#include "host/BuildSettings.h"
#include "screens/PortraitScreen.h"

namespace vellary::modes {

PlayScreen::PlayScreen(host::Host& host, screens::AppContext& app, screens::AdSlot slot,
                       std::int32_t leftValue)
    : screens::AppScreen(host, app),
      state_(host.files, host.system.DataDirectory()),
      lane_(host.scene, host.audio),
      throw_(host, lane_, el_, *this),
      slot_(slot),
      leftValue_(leftValue) {}

void PlayScreen::Create() {
    screens::CreatePortraitScreen(host_.system);
}

std::vector<std::string> PlayScreen::RequiredTags() const {
    std::vector<std::string> tags = lane::ThrowElements::Tags();
    tags.insert(tags.end(), {"Star", "Cancel", "BGM", "StartOver", "StartOverLine", "PinDiagram"});
    for (int n = 1; n <= rules::kRackPins; ++n)
        tags.push_back("PinSpot" + std::to_string(n));
    return tags;
}

host::HandlerTable PlayScreen::SharedHandlers() {
    return {{"CancelBtn", [this] { CancelBtn(); }},
            {"ReturnClk", [this] { ReturnClk(); }},
            {"StartOverBtn", [this] { StartOverBtn(); }},
            {"NoBtnClk", [this] { NoBtnClk(); }},
            {"ShowBoardBtn", [this] { ShowBoardBtn(); }},
            {"TouchFire", [this] { TouchFire(); }},
            {"BackBtnClk", [this] { BackBtnClk(); }},
            {"ReplayBtnClk", [this] { throw_.ReplayBtnClk(); }}};
}

void PlayScreen::FindElements() {
    host::Ui& ui = host_.ui;
    el_.Find(ui);
    throw_.Start();
    Star = ui.FindByTag("Star");
    Cancel = ui.FindByTag("Cancel");
    BGM = ui.FindByTag("BGM");
    PinDiagram = ui.FindByTag("PinDiagram");
    for (int n = 1; n <= rules::kRackPins; ++n)
        PinSpot[static_cast<std::size_t>(n - 1)] = ui.FindByTag("PinSpot" + std::to_string(n));
    ui.SetActive(PinDiagram, false);
    StartOver = ui.FindByTag("StartOver");
    StartOverLine = ui.FindByTag("StartOverLine");
    ui.SetActive(StartOver, false);
}

void PlayScreen::Initialize() {
    host::Ui& ui = host_.ui;
    SetUpGame();
    lastLeave_.reset();
    ui.SetText(el_.BackNum, std::to_string(2 - Rolls().BackCnt));
    // The phase back to the spin, a new ball of the player on turn, the clocks at zero.
    throw_.Reset();
    lane_.PinDestroy();
    lane_.GetPin();
    host_.scene.SetCameraPosition(host::kCameraHome);
    throw_.StartChk = true;
    ResultChk = false;
    host_.audio.Unmute(el_.BallSound);
    host_.audio.Play(el_.BallSound);
    host_.audio.Unmute(BGM);
    host_.audio.Play(BGM);
    GameReady();
    ShowScores();
}

void PlayScreen::Update() {
    if (InitialChk) {
        BeforeThrowFrame();
        throw_.Frame();
        AfterThrowFrame();
        // The lane swings behind the continue prompt (and the star picker), but the banner of
        // the game not yet begun stays down: the prompt names the saved game.
        if (!throw_.StartChk) host_.ui.SetActive(throw_.WindMassage, false);
        ShowPinDiagram();
    }
    BackKey();
}

void PlayScreen::ShowPinDiagram() {
    const bool aiming = throw_.StartChk && throw_.Phase() <= lane::ThrowPhase::Power;
    const bool shown = lastLeave_ && (throw_.BoardChk || (aiming && !ResultChk));
    host_.ui.SetActive(PinDiagram, shown);
    if (!shown) return;
    // Standing pins filled, fallen ones faint; a colour set again unchanged draws nothing.
    for (int n = 1; n <= rules::kRackPins; ++n) {
        const bool standing = (*lastLeave_)[static_cast<std::size_t>(rules::SpotOf(n))];
        host_.ui.SetColor(PinSpot[static_cast<std::size_t>(n - 1)],
                          standing ? kPinStanding : kPinDown);
    }
}

void PlayScreen::CloseOpenBoard() {
    if (!throw_.BoardChk) return;
    CloseBoard();
    throw_.BoardChk = false;
}

void PlayScreen::BackKey() {
    const bool held = host_.input.HasBackKey() && host_.input.BackKeyHeld();
    const bool pressed = held && !backHeld_;
    backHeld_ = held;
    if (!pressed) return;
    // The back key closes what is open before anything else: the score sheet, then the leave
    // panel or its question.
    if (throw_.BoardChk) {
        CloseOpenBoard();
        return;
    }
    if (throw_.CancelChk) {
        ReturnClk();
        return;
    }
    // The leave panel opens during the aiming phases only.
    if (!ResultChk && throw_.StartChk && throw_.CancelChk2) {
        throw_.CancelChk = true;
        host_.ui.SetActive(Cancel, true);
    }
    // Before the game starts (the tutorial, the continue prompt, the star picker) the key goes
    // back to the menu and saves nothing.
    if (!throw_.StartChk) host_.system.LoadScreen(LeaveTo());
}

lane::RollOutcome PlayScreen::ScoreRoll(const lane::RollResult& roll) {
    // What the ball left of the pins the rack stood: on a second ball the count has the first
    // ball's pins standing hidden at their spots.
    lastLeave_ = throw_.LastRoll ? throw_.LastRoll->standing : roll.count.standing;
    const lane::RollOutcome next = ScoreBall(roll.count);
    BallScored(next.over);
    return next;
}

void PlayScreen::CancelBtn() {
    // The leave button stays on screen under the tutorial, the continue prompt, the picker and
    // the result; there its save would write the game not yet started over the one waiting to
    // continue.
    if (!throw_.StartChk || ResultChk) return;
    throw_.CancelChk = true;
    host_.ui.SetActive(Cancel, true);
}

void PlayScreen::ReturnClk() {
    throw_.CancelChk = false;
    host_.ui.SetActive(Cancel, false);
    host_.ui.SetActive(StartOver, false);
}

void PlayScreen::StartOverBtn() {
    if (!throw_.CancelChk || ResultChk) return;
    // One panel at a time: the question stands in the leave panel's place.
    host_.ui.SetActive(Cancel, false);
    host_.ui.SetText(StartOverLine, StartOverText());
    host_.ui.SetActive(StartOver, true);
}

void PlayScreen::NoBtnClk() {
    Leaving();
    app_.InitialCheck = leftValue_;
    host_.system.LoadScreen(LeaveTo());
}

void PlayScreen::ShowBoardBtn() {
    OpenBoard();
    throw_.BoardChk = true;
}

void PlayScreen::RequestInterstitial() {
    std::shared_ptr<host::InterstitialAd>& slot = app_.Interstitial(slot_);
    slot = host_.ads.CreateInterstitial(host::settings::kInterstitialUnitId);
    if (slot) slot->Load();
}

}  // namespace vellary::modes
