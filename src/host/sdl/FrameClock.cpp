#include "host/sdl/FrameClock.h"

namespace vellary::host {

double FrameClock::WaitBefore(double now) {
    if (!started_) {
        started_ = true;
        due_ = now;
        return 0;
    }
    due_ += period_;
    if (due_ < now - period_) due_ = now;  // a stall: the beat starts again from here
    return due_ > now ? due_ - now : 0;
}

}  // namespace vellary::host
