#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../lane/LaneTestContext.h"
#include "tools/SimRoll.h"

namespace vellary::lane::test {

namespace {

float Tilt(host::Quat q) {
    return 2 * std::asin(std::min(1.0f, std::sqrt(q.x * q.x + q.z * q.z)));
}

// Distance from a point to pin k's axis, between its base and its top.
float DistanceToPinAxis(const host::PhysicsScene& scene, host::Element pin, host::Vec3 p) {
    const host::Vec3 o = scene.Position(pin);
    const host::Quat q = scene.Rotation(pin);
    // The pin's own +y in the world: the second column of its rotation.
    const host::Vec3 axis{2 * (q.x * q.y - q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z),
                          2 * (q.y * q.z + q.w * q.x)};
    const host::Vec3 d{p.x - o.x, p.y - o.y, p.z - o.z};
    float along = d.x * axis.x + d.y * axis.y + d.z * axis.z;
    along = std::clamp(along, -0.435f, 0.435f);
    const host::Vec3 c{o.x + axis.x * along, o.y + axis.y * along, o.z + axis.z * along};
    return std::hypot(p.x - c.x, p.y - c.y, p.z - c.z);
}

tools::SimSettings Settings(bool stopWhenAsleep) {
    tools::SimSettings s;
    s.lanePath = std::string(VELLARY_SOURCE_DIR) + "/scenes/Lane.json";
    s.stopWhenAsleep = stopWhenAsleep;
    return s;
}

}  // namespace

TEST(LaneStability, UntouchedRackStandsStillForAMinute) {
    LaneTestContext t;
    t.lane.GetPin();
    t.lane.GetSphere();
    t.Simulate(60);
    for (int k = 0; k < kPinCount; ++k) {
        const host::Vec3 p = t.scene.Position(t.lane.Pin[k]);
        EXPECT_GE(p.y, kPinDownHeight) << k;
        EXPECT_LT(std::hypot(p.x - kPinSpots[k].x, p.z - kPinSpots[k].z), 0.01f) << k;
        EXPECT_LT(Tilt(t.scene.Rotation(t.lane.Pin[k])), 0.01f) << k;
    }
    EXPECT_TRUE(t.scene.AllAsleep()) << "a quiet rack costs nothing";
    EXPECT_EQ(t.lane.PinHide().fell, 0);
}

TEST(LaneStability, FullPowerStraightRollKnocksPinsAndNothingPassesThrough) {
    LaneTestContext t;
    t.Rack();
    const float ballRadius = 0.517f / 2;
    float closest = 1e9f, lowest = 1e9f;
    const auto frames = t.Frames();
    // Every frame of the roll, watched after the world moved.
    const RollDriver::HostFrame watch = [&](float& dt) {
        frames(dt);
        const host::Vec3 ball = t.scene.Position(t.lane.Ball);
        for (int k = 0; k < kPinCount; ++k) {
            closest = std::min(closest, DistanceToPinAxis(t.scene, t.lane.Pin[k], ball));
            lowest = std::min(lowest, t.scene.Position(t.lane.Pin[k]).y);
        }
        lowest = std::min(lowest, ball.y - ballRadius);
        return true;
    };
    const auto count = t.roll.Play(0.5f, 1.0f, 0, watch, false);
    ASSERT_TRUE(count);
    // Square on the head pin it drives through the middle and may split the rack, leaving the
    // back corners and a pin beside them.
    EXPECT_GE(count->fell, 6);
    // The pin is at least 0.05 thick at its neck; the ball's centre never gets that close to
    // an axis unless it went through.
    EXPECT_GT(closest, ballRadius + 0.03f);
    EXPECT_GT(lowest, -0.72f) << "nothing sinks through the pit floor (top at -0.7)";
}

// The pin deck lies a hair below the lane. A ball running onto it, at any speed and on any
// line, stays on the wood: it never leaps off the deck's front edge into the head pin.
TEST(LaneStability, TheBallRunsOntoThePinDeckWithoutLeavingTheWood) {
    const float ballRadius = 0.517f / 2;
    for (float direction : {0.45f, 0.5f, 0.55f})
        for (int step = 0; step <= 20; ++step) {
            const float power = step * 0.05f;
            LaneTestContext t;
            t.lane.GetSphere();
            t.Simulate(kAimSeconds);
            ASSERT_TRUE(t.lane.Launch(direction, power, 0));
            float highest = -1;
            for (int frame = 0; frame < 240; ++frame) {
                t.scene.Advance(1.0f / 60);
                const host::Vec3 ball = t.scene.Position(t.lane.Ball);
                if (ball.z > 4.5f && ball.z < 8.0f)
                    highest = std::max(highest, ball.y - ballRadius);
            }
            ASSERT_GT(highest, -0.1f) << "the ball reached the deck";
            // A tenth of an inch: the step down onto the deck, never a leap.
            EXPECT_LT(highest, 0.006f) << direction << " " << power;
        }
}

TEST(LaneStability, PinsComeToRestWithinTheRoll) {
    host::PhysicsDef def;
    LaneTestContext t(def);
    t.Rack();
    t.lane.Launch(0.45f, 0.75f, 0);
    const float dt = 1.0f / 60;
    for (float time = 0; time < kRollSeconds; time += dt)
        t.scene.Advance(dt);
    EXPECT_TRUE(t.scene.AllAsleep());
}

TEST(LaneDeterminism, SameRollTwiceGivesTheSameState) {
    const tools::SimRoll sim(Settings(false));
    const tools::SimThrow shot{0.3f, 0.62f, 0.8f, false};
    const tools::SimResult a = sim.Roll(shot);
    const tools::SimResult b = sim.Roll(shot);
    EXPECT_EQ(a.stateHash, b.stateHash);
    EXPECT_EQ(a.pinsDown, b.pinsDown);
    EXPECT_EQ(a.standing, b.standing);
}

TEST(LaneDeterminism, ClearingStartsAFreshWorld) {
    auto run = [](host::PhysicsScene& scene) {
        std::string error;
        scene.LoadLaneFile(std::string(VELLARY_SOURCE_DIR) + "/scenes/Lane.json", &error);
        host::Element pin = scene.Instantiate("Prefabs/Pin0", {0, 1, 6});
        host::Element ball = scene.CreateSphere();
        scene.SetPosition(ball, {0.1f, 1, -8});
        scene.SetMass(ball, 10);
        scene.SetScale(ball, 0.517f);
        for (int i = 0; i < 60; ++i)
            scene.Tick();
        scene.AddForce(ball, {0, 0, 8000});
        for (int i = 0; i < 150; ++i)
            scene.Tick();
        EXPECT_TRUE(scene.Exists(pin));
        return scene.StateHash();
    };
    host::PhysicsScene fresh, reused;
    // Something else happened in this world before the screen changed.
    host::Element stray = reused.CreateSphere();
    reused.SetMass(stray, 3);
    for (int i = 0; i < 40; ++i)
        reused.Tick();
    reused.Clear();
    EXPECT_FALSE(reused.Exists(stray));
    EXPECT_EQ(run(fresh), run(reused));
}

// Ending a roll early once everything sleeps must give what simulating the whole 8 s gives.
TEST(LaneDeterminism, EarlyStopWhenAllSleepChangesNothing) {
    const tools::SimRoll early(Settings(true)), full(Settings(false));
    for (tools::SimThrow shot :
         {tools::SimThrow{0.5f, 0.5f, 0.5f, false}, tools::SimThrow{0.5f, 0.1f, 0.0f, false},
          tools::SimThrow{0.2f, 0.78f, 1.0f, true}}) {
        const tools::SimResult a = early.Roll(shot), b = full.Roll(shot);
        EXPECT_EQ(a.stateHash, b.stateHash) << shot.direction;
        EXPECT_EQ(a.pinsDown, b.pinsDown) << shot.direction;
        EXPECT_LE(a.ticks, b.ticks);
    }
}

}  // namespace vellary::lane::test

namespace vellary::lane::test {

// One recorded pocket throw, hashed after the pins have flown: the same build of the game
// gives the same bits on any machine (no fused multiply-add, fixed ticks). When the lane, the
// pin or the world's settings change on purpose, the hash is renewed here.
TEST(LaneDeterminism, RecordedPocketThrowMatchesItsGoldenHash) {
    LaneTestContext t;
    t.Rack(2.0f);
    t.lane.Launch(0.66f, 0.75f, 16);
    t.Simulate(3.0f);
    EXPECT_EQ(t.scene.StateHash(), 11098523805029448631ull);
}

}  // namespace vellary::lane::test
