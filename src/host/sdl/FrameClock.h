#pragma once

namespace vellary::host {

// Paces the window's frames to the display's rate where nothing else does: with vsync the swap
// waits for the display and the clock finds no time left to wait; without it (a driver that
// gives none, a virtual display) the loop would draw as fast as the processor allows, pictures
// nobody sees. Frames are due on a steady beat; a late frame starts the next at once, and a
// stall longer than a frame starts the beat afresh instead of rushing to catch up.
class FrameClock {
  public:
    // period: seconds per frame; usually 1/60.
    explicit FrameClock(double period) : period_(period) {}

    // Called as a frame is about to begin, with the time now (seconds on any steady clock):
    // how many seconds to sleep first.
    double WaitBefore(double now);
    double Period() const { return period_; }

  private:
    double period_;
    double due_ = 0;
    bool started_ = false;
};

}  // namespace vellary::host
