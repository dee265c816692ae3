#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Screen.h"
#include "kit/AdSlots.h"
#include "kit/InitialCheck.h"

namespace vellary::menus {

// The hub screen: six buttons open the other screens, the back key quits, and on entry the
// interstitial that the play screen just left had loaded is shown.
class MainMenu : public host::ScreenController {
  public:
    // Which screen was left most recently (the values are kit::left's); 0 at process start.
    // Never reset, never saved. The other screens write it through the kit.
    static inline std::int32_t& InitialCheck = kit::InitialCheck;

    using host::ScreenController::ScreenController;

    void Create() override;
    void Setup() override;
    void Update() override;
    host::HandlerTable Handlers() override;

    void SingleBtnClk();
    void AIBtnClk();
    void DualBtnClk();
    void MyRecordBtn();
    void ScoreCalBtn();
    void HelpBtnClk();

    // The slot the menu shows for a value of InitialCheck; none for 0, 5 and any other value.
    static std::optional<kit::AdSlot> SlotFor(std::int32_t initialCheck);
};

}  // namespace vellary::menus
