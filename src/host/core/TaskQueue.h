#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/Tasks.h"

namespace vellary::host {

// Steps waiting for the end of the frame. The frame loop runs them after drawing; a step queued
// while they run waits for the next frame's end, so a task advances one step per frame.
class TaskQueue : public Tasks {
  public:
    void AtEndOfFrame(std::function<void()> step) override;
    void Start(std::shared_ptr<StepwiseTask> task) override;
    // Runs the steps queued before this call, in order.
    void RunEndOfFrame();
    // Drops every waiting step and abandons every running task (their screen is being
    // destroyed).
    void Clear();
    std::size_t Waiting() const { return waiting_.size(); }

  private:
    void Resume(const std::shared_ptr<StepwiseTask>& task);

    std::vector<std::function<void()>> waiting_;
    std::vector<std::shared_ptr<StepwiseTask>> running_;
};

}  // namespace vellary::host
