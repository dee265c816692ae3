#include "host/sdl/LaneSizeGovernor.h"

#include <algorithm>
#include <cmath>

namespace vellary::host {

LaneSizeGovernor::LaneSizeGovernor(float largest, float smallest, double budget, bool smoothing)
    : largest_(largest),
      lowest_(std::max(0, static_cast<int>(std::floor((largest - smallest) / kStep + 1e-4f)))),
      budget_(budget),
      smoothing_(smoothing),
      smoothed_(smoothing) {}

void LaneSizeGovernor::Drawn(double seconds) {
    const double before = last_;
    last_ = seconds;
    if (seconds > budget_) {
        // A frame late alone (a shader the renderer builds on its first use) says nothing of
        // the next; two in a row go down to the size whose area the budget holds by the lesser
        // of them, at least a step.
        fitting_ = 0;
        if (before <= budget_) return;
        if (smoothed_) {
            // The smoothing goes first, the size stays.
            smoothed_ = false;
            smoothedCost_ = std::min(seconds, before);
            plainCost_ = 0;
            return;
        }
        const double fits = Share() * std::sqrt(budget_ / std::min(seconds, before));
        const int level = static_cast<int>(std::ceil((largest_ - fits) / kStep - 1e-4));
        level_ = std::min(lowest_, std::max(level, level_ + 1));
        return;
    }
    if (level_ == 0) {
        if (!smoothing_ || smoothed_) return;
        if (plainCost_ == 0) plainCost_ = seconds;
        // The smoothing's own cost as it showed when it went, on the frame as it is now.
        const double extra = smoothedCost_ > plainCost_ ? smoothedCost_ - plainCost_ : seconds;
        if (seconds + extra > budget_ * (1 - kRoomToClimb)) {
            fitting_ = 0;
            return;
        }
        if (++fitting_ < kFramesToClimb) return;
        fitting_ = 0;
        smoothed_ = true;
        return;
    }
    const double ratio = static_cast<double>(ShareAt(level_ - 1)) / Share();
    if (seconds * ratio * ratio > budget_ * (1 - kRoomToClimb)) {
        fitting_ = 0;
        return;
    }
    if (++fitting_ < kFramesToClimb) return;
    fitting_ = 0;
    --level_;
}

}  // namespace vellary::host
