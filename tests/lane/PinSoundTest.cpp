#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "LaneTestContext.h"

namespace vellary::lane::test {

// The impact test on its own: timer, starting height, what hit the pin, whether it already
// sounded.
struct ImpactCase {
    const char* name;
    float timer;
    float pinY;
    bool hitByBall;
    bool collisionChk;
    bool plays;
};

class PinSoundImpact : public ::testing::TestWithParam<ImpactCase> {};

// The listing names a case, not its bytes.
void PrintTo(const ImpactCase& c, std::ostream* os) {
    *os << c.name;
}

TEST_P(PinSoundImpact, PlaysOnlyForTheBallAfterTwoSeconds) {
    const ImpactCase& c = GetParam();
    LaneTestContext t;
    t.lane.GetPin();
    t.lane.GetSphere();
    PinSound& sound = *t.lane.SoundOf(0);
    sound.Start();
    EXPECT_EQ(sound.Sound, t.lane.Pin[0]);
    EXPECT_FLOAT_EQ(sound.Pin_y, 1.0f);
    sound.Timer = c.timer;
    sound.Pin_y = c.pinY;
    sound.CollisionChk = c.collisionChk;
    sound.OnCollision(c.hitByBall ? t.lane.Ball : t.lane.Pin[1]);
    EXPECT_EQ(t.Plays().size(), c.plays ? 1u : 0u);
    if (c.plays) {
        EXPECT_EQ(t.Plays()[0], t.lane.Pin[0]);
        EXPECT_EQ(sound.Timer, 0);
        EXPECT_FALSE(sound.CollisionChk);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Impacts, PinSoundImpact,
    ::testing::Values(ImpactCase{"BallAfterTwoSeconds", 2.01f, 0.435f, true, true, true},
                      ImpactCase{"ExactlyTwoSeconds", 2.0f, 0.435f, true, true, false},
                      ImpactCase{"BeforeTwoSeconds", 1.5f, 0.435f, true, true, false},
                      ImpactCase{"PinOnPin", 5.0f, 0.435f, false, true, false},
                      ImpactCase{"AlreadySounded", 5.0f, 0.435f, true, false, false},
                      ImpactCase{"StartedLow", 5.0f, 0.3f, true, true, false},
                      ImpactCase{"StartedJustAboveTheLine", 5.0f, 0.3001f, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PinSound, EarlyContactStaysSilentALaterNewOneSounds) {
    LaneTestContext t;
    t.lane.GetPin();
    t.lane.GetSphere();
    t.Simulate(0.5f);
    // The ball laid against the head pin while the rack is still within its quiet time.
    t.scene.SetPosition(t.lane.Ball, {0, 0.2585f, 6 - 0.14f - 0.2585f});
    t.Simulate(3);
    EXPECT_TRUE(t.Plays().empty()) << "the contact began before 2 s";
    t.scene.SetPosition(t.lane.Ball, {0, 0.2585f, 4.5f});
    t.Simulate(0.2f);
    t.scene.SetVelocity(t.lane.Ball, {0, 0, 2});
    t.Simulate(3);
    ASSERT_FALSE(t.Plays().empty());
    EXPECT_EQ(t.Plays()[0], t.lane.Pin[0]) << "the head pin's new contact with the ball";
}

TEST(PinSound, APinHitTwiceSoundsOnce) {
    LaneTestContext t;
    t.Rack();
    for (int i = 0; i < 2; ++i) {
        // Beside pin 3, clear of it, straight at pin 6.
        t.scene.SetPosition(t.lane.Ball, {1.15f, 0.2585f, 7.1f});
        t.scene.SetVelocity(t.lane.Ball, {0, 0, 2});
        t.Simulate(1.5f);
        t.scene.SetPosition(t.lane.Ball, {0, 0.2585f, -8});
        t.Simulate(0.2f);
        t.scene.SetPosition(t.lane.Pin[6], kPinSpots[6]);
        t.Simulate(1.0f);
    }
    ASSERT_EQ(t.Plays().size(), 1u);
    EXPECT_EQ(t.Plays()[0], t.lane.Pin[6]);
}

TEST(PinSound, PinKnockedByAnotherPinIsSilent) {
    LaneTestContext t;
    t.Rack();
    t.scene.SetVelocity(t.lane.Pin[7], {0.9f, 0, 0});  // slides into pin 6
    t.Simulate(2);
    EXPECT_NE(t.scene.Position(t.lane.Pin[6]), kPinSpots[6]) << "the pins met";
    EXPECT_TRUE(t.Plays().empty());
}

TEST(PinSound, HiddenPinsNeverStart) {
    LaneTestContext t;
    t.Rack();
    t.Fell(3);
    t.lane.PinHide();
    t.Simulate(0.1f);
    EXPECT_FALSE(t.lane.SoundOf(3)->Started());
    EXPECT_TRUE(t.lane.SoundOf(4)->Started());
    EXPECT_GT(t.lane.SoundOf(4)->Timer, 0);
}

TEST(PinSound, ARollSoundsEachStruckPinAtMostOnce) {
    LaneTestContext t;
    t.Rack();
    t.Roll(0.5f, 1.0f, 0);
    EXPECT_FALSE(t.Plays().empty());
    std::set<std::uint32_t> distinct;
    for (host::Element e : t.Plays())
        distinct.insert(e.id);
    EXPECT_EQ(distinct.size(), t.Plays().size());
    EXPECT_LE(t.Plays().size(), 10u);
}

}  // namespace vellary::lane::test
