#pragma once

// Test-only screens the frame loop and the script runner are checked with. They are
// registered by the tests, never by the game.

#include <string>
#include <vector>

#include "app/GameLoop.h"
#include "host/Screen.h"

namespace vellary::app::testing {

// What every probe did, in order ("Probe.Create", "Probe.Update", "Probe.~", ...), across
// screens, so the order of lifecycle calls can be read.
std::vector<std::string>& Journal();

// "Probe": counts its frames into "Counter", records the touches its routine polls, plays "Beep"
// when "Hit" is pressed, opens "Drawer" on a second hit, loads the screen named in `next` from
// "Next", goes back to "Other" while the back key is held, and queues an end-of-frame task.
class ProbeScreen : public host::ScreenController {
  public:
    static inline std::string next = "Other";
    using host::ScreenController::ScreenController;
    ~ProbeScreen() override;
    void Create() override;
    void Setup() override;
    void Update() override;
    host::HandlerTable Handlers() override;
    std::vector<std::string> RequiredTags() const override { return {"Counter", "Drawer", "Beep"}; }

    int Frames = 0;
    int Hits = 0;
    std::vector<host::TouchPhase> Polled;

  private:
    host::Element Counter, Drawer, Beep;
};

// "Other": a world and a camera from its scene; journals its lifecycle. Two "Next" buttons
// share a handler, the first one hidden (its "Hit" too); "Next" goes back to "Probe".
class OtherScreen : public host::ScreenController {
  public:
    using host::ScreenController::ScreenController;
    ~OtherScreen() override;
    host::HandlerTable Handlers() override;
    void Create() override;
    void Setup() override;
    void Update() override;
};

// "Broken": its scene binds a handler it does not have.
class BrokenScreen : public host::ScreenController {
  public:
    using host::ScreenController::ScreenController;
};

// The three probes, with the test data folder as the content root and a fresh data directory.
GameOptions ProbeOptions(const std::string& dataDirectory, const std::string& first = "Probe");

}  // namespace vellary::app::testing
