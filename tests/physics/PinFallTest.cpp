#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../lane/LaneTestContext.h"

namespace vellary::lane::test {

namespace {

// Degrees between a pin's axis and the vertical.
float TiltDegrees(host::Quat q) {
    const float s = std::min(1.0f, std::sqrt(q.x * q.x + q.z * q.z));
    return 2 * std::asin(s) * 180.0f / 3.14159265f;
}

constexpr float kLying = 45;  // degrees: a pin tipped further than this lies

}  // namespace

// A ball straight into the head pin: the pin tips, falls and stays down, as the player sees it.
TEST(PinFall, PinStruckSquarelyEndsLyingAndNeverStandsBackUp) {
    LaneTestContext t;
    t.Rack();
    const host::Element head = t.lane.Pin[0];
    t.lane.Launch(0.5f, 0.5f, 0);
    const float dt = 1.0f / 60;
    bool lay = false, stoodBackUp = false;
    for (float time = 0; time < 7.9f; time += dt) {
        t.scene.Advance(dt);
        const float tilt = TiltDegrees(t.scene.Rotation(head));
        if (tilt > kLying) lay = true;
        // Come to rest upright again after it went over, where the count would see it up. (A
        // pin swept along by the ball may swing back past 45 degrees while it flies.)
        const host::Vec3 v = t.scene.Velocity(head);
        const bool still = std::hypot(v.x, v.y, v.z) < 0.3f;
        if (lay && tilt < kLying && still && t.scene.Position(head).y >= kPinDownHeight)
            stoodBackUp = true;
    }
    EXPECT_TRUE(lay) << "the struck pin tips over";
    EXPECT_FALSE(stoodBackUp);
    // It ends on its side, or thrown into the pit, where it may lean on the cushion or on
    // another pin but is below the deck for good.
    const bool lies = TiltDegrees(t.scene.Rotation(head)) > kLying;
    EXPECT_TRUE(lies || t.scene.Position(head).y < 0) << "lying, or in the pit";
    EXPECT_FALSE(t.lane.PinHide().standing[0]) << "and counts as down";
}

// A pocket hit that strikes: the pins go down by falling over, not by sliding upright off the
// deck.
TEST(PinFall, StrikeLeavesThePinsLying) {
    LaneTestContext t;
    t.Rack();
    t.lane.Launch(0.52f, 0.5f, 0);
    const float dt = 1.0f / 60;
    for (float time = 0; time < 7.9f; time += dt)
        t.scene.Advance(dt);
    int down = 0, lying = 0;
    for (int k = 0; k < kPinCount; ++k) {
        if (t.scene.Position(t.lane.Pin[k]).y >= kPinDownHeight) continue;
        ++down;
        lying += TiltDegrees(t.scene.Rotation(t.lane.Pin[k])) > kLying;
    }
    EXPECT_GE(down, 8);
    EXPECT_EQ(lying, down) << "every downed pin lies";
}

// Racked pins drop onto the deck, land and are let go; nothing touches them for a minute.
TEST(PinFall, UntouchedRackStandsAMinuteWithEveryAxisUpright) {
    LaneTestContext t;
    t.lane.GetPin();
    t.lane.GetSphere();
    t.Simulate(60);
    for (int k = 0; k < kPinCount; ++k) {
        EXPECT_LT(TiltDegrees(t.scene.Rotation(t.lane.Pin[k])), 2.0f) << "pin " << k;
        EXPECT_GE(t.scene.Position(t.lane.Pin[k]).y, kPinDownHeight) << "pin " << k;
    }
}

// A ball in the gutter passes the rack: the pins, let go after landing, still stand upright
// when the roll is counted.
TEST(PinFall, GutterBallLeavesTheRackStanding) {
    for (float direction : {0.0f, 1.0f}) {
        LaneTestContext t;
        t.Rack();
        t.lane.Launch(direction, 1.0f, 0);
        const float dt = 1.0f / 60;
        float widest = 0;
        for (float time = 0; time < 7.9f; time += dt) {
            t.scene.Advance(dt);
            widest = std::max(widest, std::fabs(t.scene.Position(t.lane.Ball).x));
        }
        EXPECT_GT(widest, 1.25f) << "direction " << direction << ": the ball left the lane";
        for (int k = 0; k < kPinCount; ++k) {
            const host::Element pin = t.lane.Pin[k];
            EXPECT_LT(TiltDegrees(t.scene.Rotation(pin)), 2.0f) << direction << ", pin " << k;
            EXPECT_GE(t.scene.Position(pin).y, kPinDownHeight) << direction << ", pin " << k;
        }
    }
}

}  // namespace vellary::lane::test
