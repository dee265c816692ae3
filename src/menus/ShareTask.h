#pragma once

#include <string>

#include "host/JavaBridge.h"
#include "host/Tasks.h"

namespace vellary::menus {

class Setting;

// The share action as a stepwise task: the first run only waits for the end of the frame in
// which the button was pressed; the second, once that frame has been drawn, builds a "send"
// intent with the screen's subject and text and starts the phone's chooser on it. Off Android
// the bridge turns the chooser into a mail link. A task lives for two runs; each press of the
// button makes a new one.
class ShareTask : public host::StepwiseTask {
  public:
    explicit ShareTask(Setting& owner) : owner(owner) {}

    bool MoveNext() override;
    host::TaskWait Current() const override { return current; }
    void Dispose() override;
    // A share is never started over: throws std::logic_error.
    void Reset() override;

    // 0 before the first run, 1 after it, -1 once finished.
    int Step() const { return step; }

  private:
    void ShowChooser();

    std::string intentClass;
    host::JavaObject intentObject;
    std::string hostActivityClass;
    host::JavaObject currentActivity;
    host::JavaObject jChooser;
    Setting& owner;
    host::TaskWait current = host::TaskWait::Nothing;
    bool disposing = false;
    int step = 0;
};

}  // namespace vellary::menus
