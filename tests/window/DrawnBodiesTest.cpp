// Smooth motion: the picture draws each ball and pin between its last two physics ticks, as far
// on as the frame's time has run into the next tick, so a 60 Hz or 144 Hz screen shows steady
// motion from 50 Hz physics. What is checked is what the renderer is handed to draw.

#include <gtest/gtest.h>

#include <cmath>

#include "host/physics/PhysicsScene.h"
#include "host/sdl/DrawnBodies.h"

namespace vellary::host {

namespace {

// No gravity: a pushed ball runs straight on at a steady speed.
PhysicsDef Weightless() {
    PhysicsDef def;
    def.gravity = 0;
    return def;
}

// A ball rolling down the lane at 5 units a second.
Element RollingBall(PhysicsScene& scene) {
    const Element ball = scene.CreateSphere();
    scene.SetMass(ball, 10);
    scene.SetPosition(ball, {0, 1, 0});
    scene.SetVelocity(ball, {0, 0, 5});
    return ball;
}

VisibleBody OnlyDrawn(const PhysicsScene& scene) {
    const auto drawn = DrawnBodies(scene);
    EXPECT_EQ(drawn.size(), 1u);
    return drawn.empty() ? VisibleBody{} : drawn.front();
}

void ExpectAt(const VisibleBody& body, Vec3 at, const char* what) {
    EXPECT_NEAR(body.position.z, at.z, 1e-5f) << what;
    EXPECT_NEAR(body.position.x, at.x, 1e-5f) << what;
    EXPECT_NEAR(body.position.y, at.y, 1e-5f) << what;
    // The matrix the mesh is drawn with carries the same place.
    EXPECT_NEAR(body.matrix[12], at.x, 1e-5f) << what;
    EXPECT_NEAR(body.matrix[13], at.y, 1e-5f) << what;
    EXPECT_NEAR(body.matrix[14], at.z, 1e-5f) << what;
}

}  // namespace

struct FrameCase {
    float intoTick;  // seconds of frame time past the last whole tick
    float fraction;  // how far between the two ticks the ball is drawn
};

class DrawnBetweenTicks : public ::testing::TestWithParam<FrameCase> {};

TEST_P(DrawnBetweenTicks, AtTheFractionOfTheTickTheFrameHasReached) {
    PhysicsScene scene(Weightless());
    const Element ball = RollingBall(scene);
    scene.Advance(0.02f);
    const Vec3 before = scene.Position(ball);
    scene.Advance(0.02f);
    const Vec3 after = scene.Position(ball);
    ASSERT_GT(after.z - before.z, 0.05f)
        << "the ball must move in a tick for the test to mean anything";

    scene.Advance(GetParam().intoTick);
    ASSERT_EQ(scene.TickCount(), 2) << "part of a tick runs no tick";
    const float t = GetParam().fraction;
    EXPECT_NEAR(scene.TickFraction(), t, 1e-4f);
    ExpectAt(OnlyDrawn(scene),
             {before.x + (after.x - before.x) * t, before.y + (after.y - before.y) * t,
              before.z + (after.z - before.z) * t},
             "between the ticks");
    // The game itself still reads the last tick.
    EXPECT_EQ(scene.Position(ball).z, after.z);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, DrawnBetweenTicks,
                         ::testing::Values(FrameCase{0, 0}, FrameCase{0.005f, 0.25f},
                                           FrameCase{0.01f, 0.5f}, FrameCase{0.018f, 0.9f}));

TEST(DrawnBodies, APlacedBodyIsDrawnWhereItWasPutNotSmearedFromWhereItWas) {
    PhysicsScene scene(Weightless());
    const Element ball = RollingBall(scene);
    scene.Advance(0.02f);
    scene.Advance(0.01f);  // half a tick: a moving ball is drawn half way
    scene.SetPosition(ball, {0.4f, 0.3f, -8});
    ExpectAt(OnlyDrawn(scene), {0.4f, 0.3f, -8}, "moved by the game");
    scene.SetRotation(ball, {0, 0.7071068f, 0, 0.7071068f});
    ExpectAt(OnlyDrawn(scene), {0.4f, 0.3f, -8}, "turned by the game");
}

TEST(DrawnBodies, ANewPinIsDrawnWhereItIsMade) {
    PhysicsScene scene(Weightless());
    RollingBall(scene);
    scene.Advance(0.03f);  // the frame is half way into a tick
    const Element pin = scene.Instantiate(kPinModel, {0.3f, 1, 5});
    bool seen = false;
    for (const VisibleBody& body : DrawnBodies(scene)) {
        if (body.element != pin) continue;
        seen = true;
        ExpectAt(body, scene.Position(pin), "a fresh pin");
    }
    EXPECT_TRUE(seen);
}

TEST(DrawnBodies, ATurningBodyTurnsTheShorterWayBetweenTicks) {
    VisibleBody body;
    body.previousRotation = {0, 0, 0, 1};
    body.rotation = {0, 0.7071068f, 0, 0.7071068f};  // a quarter turn about the upright
    const VisibleBody half = Between(body, 0.5f);
    EXPECT_NEAR(half.rotation.y, std::sin(0.3926991f), 1e-5f);  // an eighth of a turn
    EXPECT_NEAR(half.rotation.w, std::cos(0.3926991f), 1e-5f);
    // The same quarter turn written with every sign flipped is no longer way round.
    body.rotation = {0, -0.7071068f, 0, -0.7071068f};
    EXPECT_NEAR(std::abs(Between(body, 0.5f).rotation.y), std::sin(0.3926991f), 1e-5f);
}

}  // namespace vellary::host
