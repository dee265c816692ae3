#include "host/core/TaskQueue.h"

namespace vellary::host {

void TaskQueue::AtEndOfFrame(std::function<void()> step) {
    if (step) waiting_.push_back(std::move(step));
}

void TaskQueue::RunEndOfFrame() {
    std::vector<std::function<void()>> now;
    now.swap(waiting_);
    for (auto& step : now)
        step();
}

}  // namespace vellary::host
