#pragma once

#include <functional>

namespace vellary::host {

// Stepwise tasks: a step queued here runs at the end of the current frame, after it is drawn.
// A task that needs several frames queues its next step from the step it is running.
class Tasks {
  public:
    virtual ~Tasks() = default;
    virtual void AtEndOfFrame(std::function<void()> step) = 0;
};

}  // namespace vellary::host
