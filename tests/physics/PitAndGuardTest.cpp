#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../lane/LaneTestContext.h"

namespace vellary::lane::test {

namespace {

bool Drawn(const host::PhysicsScene& scene, host::Element e) {
    bool drawn = false;
    scene.ForEachVisible([&](const host::VisibleBody& b) { drawn = drawn || b.element == e; });
    return drawn;
}

}  // namespace

// A pin that drops into the pit can never stand on the deck again: once it rests there it
// leaves the simulation, stays drawn where it lies, still counts as down, and what falls on it
// later lands on it rather than through it.
TEST(Pit, PinRestingInThePitLeavesTheSimulationButStaysAnObstacle) {
    LaneTestContext t;
    t.Rack();
    // Pins 6 and 9 (the back corners) are knocked into the pit, one onto the other.
    const host::Element first = t.lane.Pin[6], second = t.lane.Pin[9];
    t.scene.SetRotation(first, {0.7071068f, 0, 0, 0.7071068f});
    t.scene.SetPosition(first, {0, -0.4f, 9.4f});
    t.Simulate(1.5f);
    EXPECT_TRUE(t.scene.OutOfPlay(first));
    EXPECT_TRUE(Drawn(t.scene, first));
    const float resting = t.scene.Position(first).y;
    EXPECT_LT(resting, -0.4f) << "it lies on the pit's floor";

    t.scene.SetRotation(second, {0.7071068f, 0, 0, 0.7071068f});
    t.scene.SetPosition(second, {0, 0.2f, 9.4f});
    t.Simulate(1.5f);
    EXPECT_GT(t.scene.Position(second).y, resting + 0.05f) << "it lands on the first pin";
    EXPECT_TRUE(t.scene.OutOfPlay(second));
    EXPECT_EQ(t.scene.Position(first).y, resting) << "a pin out of play does not move";
    EXPECT_TRUE(t.scene.AllAsleep());

    EXPECT_EQ(t.lane.PinHide().fell, 2);
    EXPECT_FALSE(t.scene.OutOfPlay(t.lane.Pin[6])) << "the re-rack is back in play";
}

// A ball in either gutter rolls along the divider into the pit at every power: nothing on the
// way throws it back over the rack or out of the lane.
TEST(Guard, GutterBallsEndInThePit) {
    for (float direction : {0.0f, 1.0f}) {
        for (float power : {0.0f, 1.0f}) {
            LaneTestContext t;
            t.Rack();
            t.lane.Launch(direction, power, 0);
            float highest = -1;
            bool inGutter = false, backOnLane = false;
            for (float time = 0; time < 5; time += 1.0f / 60) {
                t.Simulate(1.0f / 60);
                const host::Vec3 p = t.scene.Position(t.lane.Ball);
                highest = std::max(highest, p.y);
                inGutter = inGutter || std::fabs(p.x) > kLaneHalfWidth;
                backOnLane = backOnLane ||
                             (inGutter && std::fabs(p.x) < kLaneHalfWidth && p.z < kPinDeckBack);
            }
            EXPECT_FALSE(backOnLane) << direction << ", " << power << ": the walls keep it";
            const host::Vec3 ball = t.scene.Position(t.lane.Ball);
            EXPECT_LT(highest, 0.3f) << direction << ", " << power << ": it never climbs";
            EXPECT_GT(ball.z, 8.3f) << direction << ", " << power << ": it reached the pit";
            EXPECT_GT(ball.y, -0.75f) << direction << ", " << power << ": on the pit's floor";
        }
    }
}

// A pin thrown low at a side wall, as a pin slid off the deck meets it, comes back across the
// deck (a messenger), on either side; the same pin thrown into the pit stays there. A pin that
// slides at the wall no faster than 4 units/s, which an upright wall sends back into the
// gutter, comes back too: the kickback leans out and throws it up over the gutter.
TEST(Kickback, APinThrownAtTheSideWallComesBackAcrossTheDeck) {
    struct Case {
        const char* what;
        int pin;
        host::Vec3 velocity;
        bool back;
    };
    const Case cases[] = {
        {"the 10 pin at the right wall", 6, {6, 1.5f, 0}, true},
        {"the 7 pin at the left wall", 9, {-6, 1.5f, 0}, true},
        {"the 10 pin into the pit", 6, {0, 1.5f, 6}, false},
        {"the 10 pin sliding at the right wall", 6, {4, 0.5f, 0}, true},
        {"the 7 pin sliding at the left wall", 9, {-4, 0.5f, 0}, true},
    };
    for (const Case& c : cases) {
        LaneTestContext t;
        t.Rack();
        const host::Element pin = t.lane.Pin[c.pin];
        t.scene.SetRotation(pin, {0.7071068f, 0, 0, 0.7071068f});  // lying along the lane
        t.scene.SetPosition(pin, {kPinSpots[c.pin].x, 0.16f, kPinSpots[c.pin].z});
        t.scene.SetVelocity(pin, c.velocity);
        float widest = 0;
        bool back = false;
        for (float time = 0; time < 2; time += 1.0f / 60) {
            t.Simulate(1.0f / 60);
            const host::Vec3 p = t.scene.Position(pin);
            widest = std::max(widest, std::fabs(p.x));
            back =
                back || (widest > 1.5f && std::fabs(p.x) < 1.0f && p.y > 0 && p.z < kPinDeckBack);
        }
        EXPECT_EQ(back, c.back) << c.what << ", widest " << widest;
    }
}

// Whatever leaves the lane's volume is stopped where it left, below the volume's floor, and
// takes the rack with it to no count: a pin that left is down, the others stand.
TEST(Guard, BodyThatLeavesTheLaneIsStoppedAndAPinThatLeftIsDown) {
    LaneTestContext t;
    t.Rack();
    t.scene.SetVelocity(t.lane.Ball, {6, 9, 0});     // up and over the side, out of the world
    t.scene.SetVelocity(t.lane.Pin[6], {4, 12, 0});  // over the kickback
    t.Simulate(4);
    for (host::Element e : {t.lane.Ball, t.lane.Pin[6]}) {
        const host::Vec3 p = t.scene.Position(e);
        EXPECT_TRUE(t.scene.OutOfPlay(e));
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_GT(p.y, -1.3f) << "stopped, not falling for ever";
        EXPECT_TRUE(Drawn(t.scene, e));
    }
    EXPECT_TRUE(t.scene.AllAsleep());
    const rules::RollCount count = t.lane.PinHide();
    EXPECT_EQ(count.fell, 1);
    EXPECT_FALSE(count.standing[6]);
}

}  // namespace vellary::lane::test
