#include "host/core/TaskQueue.h"

#include <algorithm>

namespace vellary::host {

void TaskQueue::AtEndOfFrame(std::function<void()> step) {
    if (step) waiting_.push_back(std::move(step));
}

void TaskQueue::Start(std::shared_ptr<StepwiseTask> task) {
    if (!task) return;
    running_.push_back(task);
    Resume(task);
}

void TaskQueue::Resume(const std::shared_ptr<StepwiseTask>& task) {
    if (task->MoveNext()) {
        // Every pause ends at a frame's end: the end of the frame the task is waiting in.
        AtEndOfFrame([this, task] { Resume(task); });
        return;
    }
    running_.erase(std::remove(running_.begin(), running_.end(), task), running_.end());
}

void TaskQueue::RunEndOfFrame() {
    std::vector<std::function<void()>> now;
    now.swap(waiting_);
    for (auto& step : now)
        step();
}

void TaskQueue::Clear() {
    waiting_.clear();
    auto abandoned = std::move(running_);
    running_.clear();
    for (const auto& task : abandoned)
        task->Dispose();
}

}  // namespace vellary::host
