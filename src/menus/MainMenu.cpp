#include "menus/MainMenu.h"

#include "host/BuildSettings.h"
#include "kit/ScreenKit.h"

namespace vellary::menus {

void MainMenu::Create() {
    kit::CreatePortraitScreen(host_.system);
}

void MainMenu::Setup() {
    ComingSoon = host_.ui.FindByTag("ComingSoon");
    host_.ui.SetActive(ComingSoon, false);

    host_.ads.Initialize(host::settings::kAdAppId);
    // Shown without asking whether it has loaded: the SDK's own rule for a not-ready advert
    // applies. An empty slot (that screen not opened yet) shows nothing.
    if (const auto slot = SlotFor(InitialCheck)) {
        if (const auto& advert = kit::Interstitial(*slot)) advert->Show();
    }
}

void MainMenu::Update() {
    // Held, not pressed-this-frame: the frame loop has already made a key carried over from the
    // previous screen read as released.
    if (host_.input.HasBackKey() && host_.input.BackKeyHeld()) host_.system.Quit();

    if (TimerNote >= 0) {
        TimerNote += host_.input.DeltaTime();
        if (TimerNote >= kNoteSeconds) {
            TimerNote = -1;
            host_.ui.SetActive(ComingSoon, false);
        }
    }
}

host::HandlerTable MainMenu::Handlers() {
    return {
        {"SingleBtnClk", [this] { SingleBtnClk(); }}, {"AIBtnClk", [this] { AIBtnClk(); }},
        {"DualBtnClk", [this] { DualBtnClk(); }},     {"MyRecordBtn", [this] { MyRecordBtn(); }},
        {"ScoreCalBtn", [this] { ScoreCalBtn(); }},   {"HelpBtnClk", [this] { HelpBtnClk(); }}};
}

void MainMenu::SingleBtnClk() {
    Open("SinglePlay");
}
void MainMenu::AIBtnClk() {
    Open("AIPlay");
}
void MainMenu::DualBtnClk() {
    Open("DualPlay");
}
void MainMenu::MyRecordBtn() {
    Open("MyRecord");
}
void MainMenu::ScoreCalBtn() {
    Open("ScoreCal");
}
void MainMenu::HelpBtnClk() {
    Open("Setting");
}

void MainMenu::Open(const std::string& screen) {
    if (host_.system.HasScreen(screen)) {
        host_.system.LoadScreen(screen);
        return;
    }
    // A screen still to come: say so rather than do nothing.
    host_.ui.SetActive(ComingSoon, true);
    TimerNote = 0;
}

std::optional<kit::AdSlot> MainMenu::SlotFor(std::int32_t initialCheck) {
    switch (initialCheck) {
        case kit::left::kSinglePlay:
            return kit::AdSlot::SinglePlay;
        case kit::left::kDualPlay:
            return kit::AdSlot::DualPlay;
        case kit::left::kScoreCal:
            return kit::AdSlot::ScoreCal;
        case kit::left::kAIPlay:
            return kit::AdSlot::AIPlay;
        default:
            return std::nullopt;
    }
}

}  // namespace vellary::menus
