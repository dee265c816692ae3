#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Screen.h"
#include "screens/AdSlots.h"
#include "screens/AppContext.h"
#include "screens/InitialCheck.h"

namespace vellary::menus {

// The hub screen: eight buttons open the other screens, the back key quits, and on entry the
// interstitial that the play screen just left had loaded is shown. On a phone the back key
// quits at once; on the desktop Escape asks first ("Press Esc again to quit" for 2 s) and a
// second press within that time quits.
class MainMenu : public screens::AppScreen {
  public:
    using screens::AppScreen::AppScreen;

    // Which screen was left most recently (the values are screens::left_screen's); 0 at the game's
    // start. Never reset, never saved. The other screens write it in the game's context.
    std::int32_t& InitialCheck = app_.InitialCheck;

    void Create() override;
    void Setup() override;
    void Update() override;
    host::HandlerTable Handlers() override;
    std::vector<std::string> RequiredTags() const override { return {"QuitHint"}; }

    void SingleBtnClk();
    void AIBtnClk();
    void DualBtnClk();
    void PartyBtnClk();
    void PracticeBtnClk();
    void MyRecordBtn();
    void ScoreCalBtn();
    void HelpBtnClk();

    // The slot the menu shows for a value of InitialCheck; none for 0, 5 and any other value.
    static std::optional<screens::AdSlot> SlotFor(std::int32_t initialCheck);

    // Seconds the desktop's quit question stays up.
    static constexpr float kQuitHintSeconds = 2;

  private:
    host::Element QuitHint;
    bool backHeld_ = false;   // the back key was held last frame
    float quitHintLeft_ = 0;  // seconds the quit question still shows
};

}  // namespace vellary::menus
