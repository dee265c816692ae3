#include "menus/MainMenu.h"

#include "host/BuildSettings.h"
#include "kit/ScreenKit.h"

namespace vellary::menus {

void MainMenu::Create() {
    kit::CreatePortraitScreen(host_.system);
}

void MainMenu::Setup() {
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
}

host::HandlerTable MainMenu::Handlers() {
    return {
        {"SingleBtnClk", [this] { SingleBtnClk(); }}, {"AIBtnClk", [this] { AIBtnClk(); }},
        {"DualBtnClk", [this] { DualBtnClk(); }},     {"MyRecordBtn", [this] { MyRecordBtn(); }},
        {"ScoreCalBtn", [this] { ScoreCalBtn(); }},   {"HelpBtnClk", [this] { HelpBtnClk(); }}};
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
void MainMenu::MyRecordBtn() {
    host_.system.LoadScreen("MyRecord");
}
void MainMenu::ScoreCalBtn() {
    host_.system.LoadScreen("ScoreCal");
}
void MainMenu::HelpBtnClk() {
    host_.system.LoadScreen("Setting");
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
