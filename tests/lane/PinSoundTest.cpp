/*
 * Checks when a pin makes its sound. Some tests hand a contact straight to a PinSound, others move
 * the ball or a pin and let the physics find the contacts, and the last plays a whole roll. A
 * sound needs a new contact with the ball, fast enough to hear, more than 2 s after the pin's
 * timer began and not yet sounded. What the lane played is read back through Plays, in order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <vector>

#include "LaneTestContext.h"

namespace vellary::lane::test {

// The impact test on its own: timer, starting height, what hit the pin and how fast, whether it
// already sounded.
struct ImpactCase {
    const char* name;
    // Timer, pinY and collisionChk replace what the pin's sound holds before the contact;
    // hitByBall and speed describe the contact itself. collisionChk is true while the pin may
    // still sound.
    float timer;
    float pinY;
    bool hitByBall;
    float speed;  // units/s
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
    // Start takes the pin's present height as Pin_y. No frame has run, so that is the 1 it is
    // dropped from; the case's values must be set after Start or it would overwrite them.
    sound.Start();
    EXPECT_EQ(sound.Sound, t.lane.Pin[0]);
    EXPECT_FLOAT_EQ(sound.Pin_y, 1.0f);
    sound.Timer = c.timer;
    sound.Pin_y = c.pinY;
    sound.CollisionChk = c.collisionChk;
    sound.OnContact(c.hitByBall, c.speed);
    EXPECT_EQ(t.Plays().size(), c.plays ? 1u : 0u);
    if (c.plays) {
        EXPECT_EQ(t.Plays()[0], t.lane.Pin[0]);
        // Playing restarts the timer and clears the flag, which is what keeps a second hit silent.
        EXPECT_EQ(sound.Timer, 0);
        EXPECT_FALSE(sound.CollisionChk);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Impacts, PinSoundImpact,
    ::testing::Values(ImpactCase{"BallAfterTwoSeconds", 2.01f, 0.435f, true, 3, true, true},
                      ImpactCase{"ExactlyTwoSeconds", 2.0f, 0.435f, true, 3, true, false},
                      ImpactCase{"BeforeTwoSeconds", 1.5f, 0.435f, true, 3, true, false},
                      ImpactCase{"PinOnPin", 5.0f, 0.435f, false, 3, true, false},
                      ImpactCase{"AlreadySounded", 5.0f, 0.435f, true, 3, false, false},
                      ImpactCase{"StartedLow", 5.0f, 0.3f, true, 3, true, false},
                      ImpactCase{"StartedJustAboveTheLine", 5.0f, 0.3001f, true, 3, true, true},
                      ImpactCase{"BallOnlyLeaning", 5.0f, 0.435f, true, 0, true, false},
                      ImpactCase{"BallCreeping", 5.0f, 0.435f, true, 0.24f, true, false},
                      ImpactCase{"BallJustHeard", 5.0f, 0.435f, true, 0.25f, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PinSound, EarlyContactStaysSilentALaterNewOneSounds) {
    LaneTestContext t;
    t.lane.GetPin();
    t.lane.GetSphere();
    t.Simulate(0.5f);
    // The ball laid against the head pin while the rack is still within its quiet time.
    t.scene.SetPosition(t.lane.Ball, {0, 0.2585f, 6 - 0.14f - 0.2585f});
    // The timer passes 2 s during this wait, but a contact that merely lasts does not begin again.
    t.Simulate(3);
    EXPECT_TRUE(t.Plays().empty()) << "the contact began before 2 s";
    // Backs the ball away and runs a few frames so the old contact ends; the next touch is then a
    // new one. From 4.5 to touching at about 5.6 takes roughly 0.55 s at 2 units/s, well within
    // the 3 s.
    t.scene.SetPosition(t.lane.Ball, {0, 0.2585f, 4.5f});
    t.Simulate(0.2f);
    t.scene.SetVelocity(t.lane.Ball, {0, 0, 2});
    t.Simulate(3);
    ASSERT_FALSE(t.Plays().empty());
    EXPECT_EQ(t.Plays()[0], t.lane.Pin[0]) << "the head pin's new contact with the ball";
}

// Frames of the headless host until seconds have passed, with every contact that began in them.
std::vector<host::Scene::Contact> ContactsOver(LaneTestContext& t, float seconds) {
    std::vector<host::Scene::Contact> begun;
    // Contacts are gathered after every single advance, as the scene is asked afresh for each
    // frame. Passing 1/60 s runs exactly one frame, which lets a caller look at the ball between
    // frames.
    for (float time = 0; time < seconds; time += 1.0f / 60) {
        t.scene.Advance(1.0f / 60);
        t.lane.Frame(1.0f / 60);
        begun.insert(begun.end(), t.scene.Contacts().begin(), t.scene.Contacts().end());
    }
    return begun;
}

bool Joins(const host::Scene::Contact& c, host::Element x, host::Element y) {
    // The two bodies of a contact may come in either order.
    return (c.a == x && c.b == y) || (c.a == y && c.b == x);
}

TEST(PinContacts, TheRackLandsOnTheDeckThenRestsWithoutALoudContact) {
    LaneTestContext t;
    // Racks without Simulate, so the landing itself falls inside the frames gathered below.
    t.roll.Rack();
    // Each pin is dropped from 1 above where it stands: sqrt(2 g h) when it lands.
    const auto landing = ContactsOver(t, kAimSeconds);
    std::set<std::uint32_t> landed;
    for (int k = 0; k < kPinCount; ++k) {
        // The height lost between the spot and where the pin now rests. For a pin resting at 0.435
        // that is 0.565, a landing at about 3.3 units/s.
        const float drop = kPinSpots[k].y - t.scene.Position(t.lane.Pin[k]).y;
        float fastest = 0;
        // Takes the fastest contact, since a pin may touch down again more slowly while it
        // settles.
        for (const host::Scene::Contact& c : landing)
            if (c.a == t.lane.Pin[k] || c.b == t.lane.Pin[k])
                fastest = std::max(fastest, c.approachSpeed);
        EXPECT_NEAR(fastest, std::sqrt(2 * 9.81f * drop), 0.15f) << "pin " << k;
        if (fastest > 1) landed.insert(t.lane.Pin[k].id);
    }
    EXPECT_EQ(landed.size(), 10u) << "every pin met the deck";
    // The rack as it stands while the player aims: nothing that begins closes at a speed to
    // hear.
    for (const host::Scene::Contact& c : ContactsOver(t, 3))
        EXPECT_LT(c.approachSpeed, 0.05f) << c.a.id << "-" << c.b.id;
    // The landings were far above the 0.25 needed to hear a ball, yet silent, because it was the
    // deck that met the pins.
    EXPECT_TRUE(t.Plays().empty());
}

TEST(PinSound, ABallLeaningOnAPinIsSilent) {
    LaneTestContext t;
    t.Rack();
    // Set down at rest against pin 6's belly, past the rack's quiet time.
    t.scene.SetPosition(t.lane.Ball, {kPinSpots[6].x - 0.14f - 0.2585f, 0.2585f, kPinSpots[6].z});
    std::vector<host::Scene::Contact> leaning;
    for (const host::Scene::Contact& c : ContactsOver(t, 1))
        if (Joins(c, t.lane.Ball, t.lane.Pin[6])) leaning.push_back(c);
    // Must hold before the first element is read, and shows that the silence is not for want of a
    // contact.
    ASSERT_FALSE(leaning.empty()) << "the ball touches the pin";
    EXPECT_LT(leaning[0].approachSpeed, 0.25f) << "set down, not rolled in";
    EXPECT_TRUE(t.Plays().empty());
}

TEST(PinContacts, TheStruckHeadPinMeetsTheBallAtTheBallsSpeed) {
    LaneTestContext t;
    t.Rack();
    // Straight at the head pin's middle from a ball length away.
    t.scene.SetPosition(t.lane.Ball, {0, 0.2585f, 5});
    t.scene.SetVelocity(t.lane.Ball, {0, 0, 6});
    float before = 0;
    std::vector<host::Scene::Contact> hits;
    for (int frame = 0; frame < 60 && hits.empty(); ++frame) {
        // Taken before the frame runs, because the collision itself slows the ball. The loop ends
        // with the frame of the first hit, so this is the speed just before impact.
        before = t.scene.Velocity(t.lane.Ball).z;
        for (const host::Scene::Contact& c : ContactsOver(t, 1.0f / 60))
            if (Joins(c, t.lane.Ball, t.lane.Pin[0])) hits.push_back(c);
    }
    ASSERT_EQ(hits.size(), 1u) << "one contact of the ball with the head pin";
    EXPECT_GT(before, 5) << "the ball still rolled at about its launch speed";
    EXPECT_NEAR(hits[0].approachSpeed, before, 0.1f * before);
    ASSERT_EQ(t.Plays().size(), 1u);
    EXPECT_EQ(t.Plays()[0], t.lane.Pin[0]);
}

TEST(PinSound, APinHitTwiceSoundsOnce) {
    LaneTestContext t;
    t.Rack();
    // Both passes are alike, so the hits come about 1.5 + 0.2 + 1.0 = 2.7 s apart. That is longer
    // than the quiet time, so it is the pin having sounded already that silences the second.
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
    // The ball stays where it was racked, so the contact is between two pins.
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
    // Sounds start in the lane's frames, so a few must run before pin 4 can have started and pin 3
    // can be seen not to.
    t.Simulate(0.1f);
    EXPECT_FALSE(t.lane.SoundOf(3)->Started());
    EXPECT_TRUE(t.lane.SoundOf(4)->Started());
    EXPECT_GT(t.lane.SoundOf(4)->Timer, 0);
}

TEST(PinSound, ARollSoundsEachStruckPinAtMostOnce) {
    LaneTestContext t;
    t.Rack();
    // Direction 0.5 gives no sideways push, 0.5 x -2600 + 1300 = 0, so with full power and no wind
    // the ball runs straight into the rack.
    t.Roll(0.5f, 1.0f, 0);
    EXPECT_FALSE(t.Plays().empty());
    std::set<std::uint32_t> distinct;
    for (host::Element e : t.Plays())
        distinct.insert(e.id);
    // Equal sizes mean no pin is in the list twice.
    EXPECT_EQ(distinct.size(), t.Plays().size());
    EXPECT_LE(t.Plays().size(), 10u);
}

}  // namespace vellary::lane::test
