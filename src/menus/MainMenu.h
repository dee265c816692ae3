#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Screen.h"
#include "menus/Interstitials.h"

namespace vellary::menus {

// The hub screen: six buttons open the other screens, the back key quits, and on entry the
// interstitial that the play screen just left had loaded is shown.
class MainMenu : public host::ScreenController {
  public:
    // Which screen was left most recently: 1 SinglePlay, 2 DualPlay, 3 ScoreCal, 4 AIPlay (or
    // MyRecord), 5 Setting; 0 at process start. Never reset, never saved.
    static inline std::int32_t InitialCheck = 0;

    // Seconds the "Coming soon" note stays up.
    static constexpr float kNoteSeconds = 2;

    using host::ScreenController::ScreenController;

    void Create() override;
    void Setup() override;
    void Update() override;
    host::HandlerTable Handlers() override;
    std::vector<std::string> RequiredTags() const override { return {"ComingSoon"}; }

    void SingleBtnClk();
    void AIBtnClk();
    void DualBtnClk();
    void MyRecordBtn();
    void ScoreCalBtn();
    void HelpBtnClk();

    // The slot the menu shows for a value of InitialCheck; none for 0, 5 and any other value.
    static std::optional<AdSlot> SlotFor(std::int32_t initialCheck);

  private:
    void Open(const std::string& screen);

    host::Element ComingSoon;  // the note for a screen that is not built yet
    float TimerNote = -1;      // seconds the note has been up; negative while hidden
};

}  // namespace vellary::menus
