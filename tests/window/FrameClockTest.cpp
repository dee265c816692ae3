// The window's frames are paced to the display's rate when the swap does not wait for it.

#include <gtest/gtest.h>

#include "host/sdl/FrameClock.h"

namespace vellary::host {

namespace {

constexpr double kPeriod = 1.0 / 60;

// Runs frames whose own work takes `work` seconds and whose swap waits `swap` seconds, and
// returns the seconds the clock waited in the last frame and the frames' average length.
struct Paced {
    double lastWait = 0, averageFrame = 0;
};
Paced Frames(int count, double work, double swap) {
    FrameClock clock(kPeriod);
    double now = 100, start = 0, lastWait = 0;
    for (int i = 0; i < count; ++i) {
        lastWait = clock.WaitBefore(now);
        now += lastWait;
        if (i == 1) start = now;
        now += work + swap;
    }
    return {lastWait, (now - start) / (count - 1)};
}

}  // namespace

TEST(FrameClock, SleepsTheRestOfEachFrameWhenNothingWaitsForTheDisplay) {
    const Paced run = Frames(120, 0.004, 0);
    EXPECT_NEAR(run.lastWait, kPeriod - 0.004, 1e-9);
    EXPECT_NEAR(run.averageFrame, kPeriod, 1e-3);
}

TEST(FrameClock, FindsNothingToWaitWhenVsyncAlreadyHoldsTheFrame) {
    const Paced run = Frames(120, 0.004, kPeriod - 0.004);
    EXPECT_NEAR(run.lastWait, 0, 1e-9);
}

TEST(FrameClock, ASlowMachineRunsFlatOutWithoutWaiting) {
    const Paced run = Frames(60, 0.03, 0);
    EXPECT_EQ(run.lastWait, 0);
    EXPECT_NEAR(run.averageFrame, 0.03, 1e-9);
}

TEST(FrameClock, AStallStartsTheBeatAgainInsteadOfRushingToCatchUp) {
    FrameClock clock(kPeriod);
    double now = 0;
    clock.WaitBefore(now);
    now += 0.5;  // half a second lost (the window was dragged)
    EXPECT_EQ(clock.WaitBefore(now), 0);
    now += 0.002;
    EXPECT_NEAR(clock.WaitBefore(now), kPeriod - 0.002, 1e-9) << "a whole frame, not a burst";
}

}  // namespace vellary::host
