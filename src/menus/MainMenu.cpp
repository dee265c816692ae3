#include "menus/MainMenu.h"

#include "host/BuildSettings.h"
#include "screens/PortraitScreen.h"

namespace vellary::menus {

void MainMenu::Create() {
    screens::CreatePortraitScreen(host_.system);
}

void MainMenu::Setup() {
    QuitHint = host_.ui.FindByTag("QuitHint");
    host_.ui.SetActive(QuitHint, false);
    host_.ads.Initialize(host::settings::kAdAppId);
    // Shown without asking whether it has loaded: the SDK's own rule for a not-ready advert
    // applies. An empty slot (that screen not opened yet) shows nothing.
    if (const auto slot = SlotFor(InitialCheck)) {
        if (const auto& advert = app_.Interstitial(*slot)) advert->Show();
    }
}

void MainMenu::Update() {
    if (!host_.input.HasBackKey()) return;
    // The frame loop has already made a key carried over from the previous screen read as
    // released, so neither path quits on the press that came back here.
    const bool held = host_.input.BackKeyHeld();
    const bool pressed = held && !backHeld_;
    backHeld_ = held;
    if (host_.input.Platform() != host::RuntimePlatform::Desktop) {
        // A phone's back key quits while it is held.
        if (held) host_.system.Quit();
        return;
    }
    // Escape is close to the keys a desktop player uses all the time: the first press asks.
    if (quitHintLeft_ > 0) {
        quitHintLeft_ -= host_.input.DeltaTime();
        if (quitHintLeft_ <= 0) host_.ui.SetActive(QuitHint, false);
    }
    if (!pressed) return;
    if (quitHintLeft_ > 0) {
        host_.system.Quit();
        return;
    }
    quitHintLeft_ = kQuitHintSeconds;
    host_.ui.SetActive(QuitHint, true);
}

host::HandlerTable MainMenu::Handlers() {
    return {{"SingleBtnClk", [this] { SingleBtnClk(); }},
            {"AIBtnClk", [this] { AIBtnClk(); }},
            {"DualBtnClk", [this] { DualBtnClk(); }},
            {"PartyBtnClk", [this] { PartyBtnClk(); }},
            {"PracticeBtnClk", [this] { PracticeBtnClk(); }},
            {"MyRecordBtn", [this] { MyRecordBtn(); }},
            {"ScoreCalBtn", [this] { ScoreCalBtn(); }},
            {"HelpBtnClk", [this] { HelpBtnClk(); }}};
}

void MainMenu::SingleBtnClk() {
    host_.system.LoadScreen("SinglePlay");
}
void MainMenu::AIBtnClk() {
    host_.system.LoadScreen("AIPlay");
}
void MainMenu::DualBtnClk() {
    host_.system.LoadScreen("DualPlay");
}
void MainMenu::PartyBtnClk() {
    host_.system.LoadScreen("PartyPlay");
}
void MainMenu::PracticeBtnClk() {
    app_.practiceFromRecords = false;
    host_.system.LoadScreen("Practice");
}
void MainMenu::MyRecordBtn() {
    host_.system.LoadScreen("MyRecord");
}
void MainMenu::ScoreCalBtn() {
    host_.system.LoadScreen("ScoreCal");
}
void MainMenu::HelpBtnClk() {
    host_.system.LoadScreen("Setting");
}

std::optional<screens::AdSlot> MainMenu::SlotFor(std::int32_t initialCheck) {
    switch (initialCheck) {
        case screens::left_screen::kSinglePlay:
            return screens::AdSlot::SinglePlay;
        case screens::left_screen::kDualPlay:
            return screens::AdSlot::DualPlay;
        case screens::left_screen::kScoreCal:
            return screens::AdSlot::ScoreCal;
        case screens::left_screen::kAIPlay:
            return screens::AdSlot::AIPlay;
        default:
            return std::nullopt;
    }
}

}  // namespace vellary::menus
