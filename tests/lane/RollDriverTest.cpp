#include <gtest/gtest.h>

#include "LaneTestContext.h"

namespace vellary::lane::test {
namespace {

// The roll is counted in the first frame whose clock has passed 8 s, once: with quarter-second
// frames that is the 33rd (8.25 s), not the 32nd (exactly 8 s).
TEST(RollDriver, CountsInTheFirstFramePastEightSeconds) {
    LaneTestContext t;
    t.Rack();
    t.roll.Launch(0.5f, 0.5f, 0);
    const auto frames = t.Frames(0.25f);
    int count = 0;
    for (bool due = false; !due;) {
        float dt = 0;
        frames(dt);
        due = t.roll.Frame(dt);
        ++count;
        ASSERT_LE(count, 40);
    }
    EXPECT_EQ(count, 33);
    EXPECT_FLOAT_EQ(t.roll.TimerFire, 8.25f);
}

// Counting early once everything sleeps gives the count the full 8 s give, and a host that
// stops (the window closed) leaves the roll uncounted.
TEST(RollDriver, EarlyStopCountsAsTheFullRollAndAStoppedHostCountsNothing) {
    LaneTestContext early, full;
    for (LaneTestContext* t : {&early, &full})
        t->Rack();
    const auto earlyCount = early.roll.Play(0.45f, 0.75f, 0, early.Frames(), true);
    const auto fullCount = full.roll.Play(0.45f, 0.75f, 0, full.Frames(), false);
    ASSERT_TRUE(earlyCount && fullCount);
    EXPECT_LT(early.roll.TimerFire, kRollSeconds) << "it stopped early";
    EXPECT_EQ(earlyCount->fell, fullCount->fell);
    EXPECT_EQ(earlyCount->standing, fullCount->standing);

    LaneTestContext stopped;
    stopped.Rack();
    int frames = 0;
    EXPECT_FALSE(stopped.roll.Play(
        0.45f, 0.75f, 0, [&](float& dt) { return dt = 1.0f / 60, ++frames < 30; }, false))
        << "no count";
}

}  // namespace
}  // namespace vellary::lane::test
