#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LaneTestContext.h"

namespace vellary::lane::test {

TEST(Ball, NewBallHasTheGameProperties) {
    LaneTestContext t;
    t.lane.GetSphere();
    const host::Element ball = t.lane.Ball;
    EXPECT_EQ(t.scene.Name(ball), "Sphere");
    // Read before any time passes: the ball is made at y = 1 and falls once the scene advances.
    EXPECT_EQ(t.scene.Position(ball), (host::Vec3{0, 1, -8}));
    EXPECT_EQ(t.scene.GetColor(ball), (host::Color{1, 0.3f, 0.8f, 1}));
    const host::PhysicsMaterial m = t.scene.Material(ball);
    EXPECT_EQ(m.bounciness, 1);
    EXPECT_EQ(m.dynamicFriction, 0);
    EXPECT_EQ(m.staticFriction, 0);
    EXPECT_EQ(m.frictionCombine, host::CombineMode::Maximum);
    EXPECT_EQ(m.bounceCombine, host::CombineMode::Average);
    // Stays 0 if the ball is not among the visible bodies, so the scale check fails instead of
    // passing unseen.
    float scale = 0;
    t.scene.ForEachVisible([&](const host::VisibleBody& b) {
        if (b.element == ball) scale = b.scale;
    });
    EXPECT_FLOAT_EQ(scale, 0.517f);
    // Mass 10: one tick of 500 forward gives 1 unit/s.
    t.Simulate(1.5f);
    // The scale is the ball's diameter, so at rest its centre is at 0.517 / 2 = 0.2585.
    EXPECT_NEAR(t.scene.Position(ball).y, 0.517f / 2, 0.002f) << "it drops onto the lane";
    t.scene.AddForce(ball, {0, 0, 500});
    t.scene.Tick();
    // Less the oiled lane's sliding friction over the tick: 0.17 g x 0.02 s.
    EXPECT_NEAR(t.scene.Velocity(ball).z, 1.0f - 0.17f * 9.81f * 0.02f, 0.01f);
}

TEST(Ball, ColourFollowsPlayOrder) {
    EXPECT_EQ(BallColorFor(0), (host::Color{1, 0.3f, 0.8f, 1}));
    EXPECT_EQ(BallColorFor(1), (host::Color{0.5f, 1, 0.3f, 1}));
    LaneTestContext t;
    t.lane.BallColor = BallColorFor(1);
    t.lane.GetSphere();
    EXPECT_EQ(t.scene.GetColor(t.lane.Ball), (host::Color{0.5f, 1, 0.3f, 1}));
}

// Four players on one lane tell each other apart: each seat's ball, colour and banner is its
// own.
TEST(Ball, EverySeatLooksItsOwn) {
    for (int a = 0; a < kMostPlayers; ++a)
        for (int b = a + 1; b < kMostPlayers; ++b) {
            EXPECT_NE(LookOf(a).ball, LookOf(b).ball) << a << " and " << b;
            EXPECT_NE(LookOf(a).colour, LookOf(b).colour) << a << " and " << b;
            EXPECT_NE(LookOf(a).banner, LookOf(b).banner) << a << " and " << b;
        }
    EXPECT_EQ(&LookOf(kMostPlayers), &LookOf(0)) << "the seats go round";
}

TEST(Ball, LaunchPushesOnceAndANewBallCarriesNoWind) {
    LaneTestContext t;
    t.lane.GetSphere();
    t.Simulate(1.5f);
    t.lane.Launch(0.25f, 1.0f, 30);
    // Wind stays on the ball as a sideways force. In one tick it adds 30 x 0.02 / 10 = 0.06 to x,
    // inside the 0.1 allowed below.
    EXPECT_EQ(t.scene.RelativeForce(t.lane.Ball), (host::Vec3{30, 0, 0}));
    t.scene.Tick();
    // (0.25 * -2600 + 1300, 0, 2000 + 6200) for one 0.02 s tick on mass 10.
    EXPECT_NEAR(t.scene.Velocity(t.lane.Ball).z, 8200 * 0.02f / 10, 0.3f);
    EXPECT_NEAR(t.scene.Velocity(t.lane.Ball).x, 650 * 0.02f / 10, 0.1f);

    t.scene.Destroy(t.lane.Ball);
    t.lane.GetSphere();
    EXPECT_EQ(t.scene.RelativeForce(t.lane.Ball), (host::Vec3{}));
    t.Simulate(1.5f);
    EXPECT_NEAR(t.scene.Position(t.lane.Ball).x, 0, 1e-4f) << "no sideways push left over";
}

// A meter value that is not a number must not send a ball to NaN, where it never sleeps and
// the rack's count is meaningless.
TEST(Ball, LaunchWithANonFiniteValueLaunchesNothing) {
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float direction, power, wind;
    };
    const Case cases[] = {
        {"direction NaN", nan, 0.5f, 0},
        {"power infinite", 0.5f, inf, 0},
        {"wind minus infinity", 0.5f, 0.5f, -inf},
    };
    for (const auto& c : cases) {
        LaneTestContext t;
        t.lane.GetSphere();
        t.Simulate(1.5f);
        const host::Vec3 before = t.scene.Position(t.lane.Ball);
        EXPECT_FALSE(t.lane.Launch(c.direction, c.power, c.wind)) << c.what;
        EXPECT_EQ(t.scene.RelativeForce(t.lane.Ball), (host::Vec3{})) << c.what;
        // A second of frames gives a stored NaN or a leftover wind time to show up in the
        // position.
        t.Simulate(1);
        const host::Vec3 after = t.scene.Position(t.lane.Ball);
        EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.z)) << c.what;
        EXPECT_NEAR(after.z, before.z, 1e-4f) << c.what << ": the ball stays at the start";
        EXPECT_TRUE(t.lane.Launch(0.5f, 0.5f, 0)) << c.what << ": a sound throw still goes";
    }
}

}  // namespace vellary::lane::test
