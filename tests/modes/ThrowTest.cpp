// The throw as the player meets it on the single-player screen: which touches count, the three
// phases and their restarts, the meters, the frame banner, and the roll's camera.

#include <gtest/gtest.h>

#include "SinglePlayFixture.h"

namespace vellary::modes {
namespace {

using ThrowTest = SinglePlayFixture;

TEST_F(ThrowTest, ATouchBelowTheButtonBandNeverStartsAThrowStepOneAtItsEdgeDoes) {
    struct Case {
        float y;
        int fireCnt;
    };
    // The band's top edge is (2 × 1280) / 11 = 232 pixels from the bottom.
    for (const Case c : {Case{0, 0}, Case{231.5f, 0}, Case{232, 1}, Case{1279, 1}}) {
        SCOPED_TRACE(c.y);
        Returning();
        Open();
        G().Touch(700, c.y);  // at the right edge, clear of every button
        EXPECT_EQ(Throw().FireCnt, c.fireCnt);
        EXPECT_EQ(Throw().ScreenPositionChk, c.fireCnt == 0);
    }
}

TEST_F(ThrowTest, ATouchCountsOnceTheSecondFingerNeverAndSpaceOrEnterIsATouch) {
    Returning();
    Open();
    G().Backend().Script().Down(360, 700);
    G().Frames(30);
    G().Backend().Script().Up();
    G().Frames(2);
    EXPECT_EQ(Throw().FireCnt, 1);

    // Enter and Space on a keyboard are touches on the lane.
    G().Backend().Script().Type("\n");
    G().Frames(2);
    EXPECT_EQ(Throw().FireCnt, 2);
    G().Press("Back");
    ASSERT_EQ(Throw().FireCnt, 0);

    // A second finger that lands while the first stays down is no throw step.
    G().Backend().Script().Down(360, 700);
    G().Frames(2);
    ASSERT_EQ(Throw().FireCnt, 1);
    G().Backend().Script().SecondDown(360, 900);
    G().Frames(3);
    G().Backend().Script().SecondUp();
    G().Frames(2);
    G().Backend().Script().Up();
    G().Frames(2);
    EXPECT_EQ(Throw().FireCnt, 1);

    G().Backend().Script().Type(" ");
    G().Frames(2);
    EXPECT_EQ(Throw().FireCnt, 2);
}

// A pad pulled out between the direction and the power: the throw waits where it was, and the
// pad plugged in again launches it.
TEST_F(ThrowTest, APadPulledOutMidThrowLosesNothing) {
    Returning();
    Open();
    host::ScriptedInput& in = G().Backend().Script();
    in.Pad(host::PadButton::A);
    G().Frames(20);
    in.Pad(host::PadButton::RightTrigger);
    G().Frames(2);
    ASSERT_EQ(Throw().FireCnt, 2);
    const float direction = Throw().Direction;
    in.SetPadConnected(false);
    in.Pad(host::PadButton::A);  // pressed on a pad that is gone
    G().Frames(30);
    EXPECT_EQ(Throw().FireCnt, 2);
    EXPECT_EQ(Throw().Direction, direction);
    in.SetPadConnected(true);
    in.Pad(host::PadButton::A);
    G().Frames(2);
    EXPECT_EQ(Throw().FireCnt, 3) << "the ball is launched";
}

TEST_F(ThrowTest, TheTouchThatClosesTheBoardStartsNothing) {
    Returning();
    Open();
    G().Press("ShowBoard");
    ASSERT_TRUE(Throw().BoardChk);
    EXPECT_EQ(Ui().GetColor(Tag("ScoreBoard")).a, 1);
    Tap();
    EXPECT_EQ(Throw().FireCnt, 0);
    EXPECT_FALSE(Throw().BoardChk);
    EXPECT_EQ(Ui().GetColor(Tag("ScoreBoard")).a, 0);
    EXPECT_EQ(Ui().GetColor(Tag("Total1")).a, 0);
    Tap();
    EXPECT_EQ(Throw().FireCnt, 1);
}

// A touch in the very first frame after a roll's end (an eager player tapping through the
// roll) skips the spin phase's frames; the next roll still counts only its own rack.
TEST_F(ThrowTest, ATouchInTheFirstFrameAfterARollCountsTheNextRollAlone) {
    Returning();
    Open();
    auto rollThenTapAtOnce = [&](float direction) {
        Launch(0.5f, direction, 0.5f);
        while (Throw().FireCnt == 3)
            G().Frames(1);
    };
    rollThenTapAtOnce(0.6f);  // seven pins
    rollThenTapAtOnce(0.5f);  // the frame's second ball
    ASSERT_EQ(Throw().Rolls().GameRound(), 2);
    rollThenTapAtOnce(0.6f);  // frame 2 opens about as frame 1 did
    EXPECT_EQ(Text("2-1").size(), 1u) << "a mark of one roll, not " << Text("2-1");
    EXPECT_LE(Screen().Game().Record().CurrentScore, 30);
}

TEST_F(ThrowTest, TwoRestartsARollCountingTwoOneZeroAndTheSpinStays) {
    Returning();
    Open();
    EXPECT_FALSE(Shown("Back"));
    Tap();
    const float spin = Throw().Spin;
    ASSERT_TRUE(Shown("Back"));
    EXPECT_EQ(Text("BackNum"), "2");
    G().Press("Back");
    EXPECT_EQ(Throw().FireCnt, 0);
    EXPECT_EQ(Throw().Direction, 0.5f);
    EXPECT_EQ(Text("BackNum"), "1");
    // The spin meter swings on from where it stood; the restart does not move it back.
    EXPECT_NEAR(Throw().Spin, spin, 3 * Throw().Level / 60);

    Tap();
    Tap();
    ASSERT_EQ(Throw().FireCnt, 2);
    G().Press("Back");
    EXPECT_EQ(Text("BackNum"), "0");
    Tap();
    EXPECT_FALSE(Shown("Back")) << "a third restart in one roll";
    EXPECT_FALSE(Shown("BackNum"));

    // The next roll has both restarts again, and the spin carries over.
    Tap();
    Tap();
    G().Seconds(8.3f);
    EXPECT_EQ(Throw().FireCnt, 0);
    EXPECT_EQ(Throw().Rolls().BackCnt, 0);
    EXPECT_EQ(Text("BackNum"), "2");
    const float before = Throw().Spin;
    G().Frames(1);
    EXPECT_NEAR(Throw().Spin, before, Throw().Level / 60 + 1e-6f);
}

TEST_F(ThrowTest, TheMetersSweepAtTheSpeedOfTheLevelAndThePowerBarStartsAgain) {
    struct Case {
        const char* average;
        float level;
    };
    for (const Case c : {Case{"100", 0.6f}, Case{"300", 1.8f}}) {
        SCOPED_TRACE(c.average);
        Returning();
        Write("/AvScore.txt", c.average);
        Open();
        ASSERT_EQ(Throw().Level, c.level);
        // Time between two turns of the spin meter: one sweep from 0 to 1.
        auto turnFrames = [&] {
            const bool down = Throw().SpinChk;
            int frames = 0;
            while (Throw().SpinChk == down && frames < 2000) {
                G().Frames(1);
                ++frames;
            }
            return frames;
        };
        turnFrames();
        const float sweep = static_cast<float>(turnFrames()) / 60;
        // Up to one overshooting step at each turn.
        EXPECT_NEAR(sweep, 1 / c.level, 3.0f / 60);

        Tap();
        Tap();
        ASSERT_EQ(Throw().FireCnt, 2);
        float highest = 0;
        bool wrapped = false;
        for (int i = 0; i < 200; ++i) {
            const float before = Throw().Power;
            G().Frames(1);
            highest = std::max(highest, Throw().Power);
            if (Throw().Power < before) wrapped = true;
        }
        EXPECT_TRUE(wrapped);
        EXPECT_LE(highest, 1 + c.level / 60 + 1e-5f);
        EXPECT_EQ(Ui().Get(Tag("Direction"))->size.y, Throw().Power * 200 + 150);
    }
}

TEST_F(ThrowTest, TheFrameBannerGrowsPinkForTwoSecondsOnAFramesFirstRollOnly) {
    Returning();
    Open();
    G().Seconds(1);
    ASSERT_TRUE(Shown("Frame1"));
    EXPECT_FALSE(Shown("Frame"));
    EXPECT_EQ(Ui().GetColor(Tag("Frame1")), (host::Color{1, 0.6f, 1, 1}));
    EXPECT_NEAR(Ui().Get(Tag("Frame1"))->scale, 1.25f, 0.01f);
    G().Seconds(1.1f);
    EXPECT_FALSE(Shown("Frame1"));
    Tap();
    EXPECT_TRUE(Shown("Frame"));
    EXPECT_EQ(Text("Frame"), "Frame 1");
    // A restart on a first roll shows the banner again.
    G().Press("Back");
    G().Frames(2);
    EXPECT_TRUE(Shown("Frame1"));

    // A gutter ball leaves the frame's second roll: no banner then.
    Throw().Spin = 0;  // the strongest wind to the right: the ball ends in the gutter
    Throw().SpinChk = true;
    Tap();
    Throw().Spin = 0;
    Tap();
    Tap();
    G().Seconds(8.3f);
    ASSERT_EQ(Throw().Rolls().GameRound(), 1);
    G().Seconds(0.5f);
    for (int i = 1; i <= 10; ++i)
        EXPECT_FALSE(Shown("Frame" + std::to_string(i)));
}

TEST_F(ThrowTest, TheCameraWaitsThreeSecondsFollowsTillFiveHoldsAndGoesHome) {
    Returning();
    Open();
    Tap();
    Tap();
    Tap();
    ASSERT_EQ(Throw().FireCnt, 3);
    auto cameraZ = [&] { return G().Game().Physics().CameraPosition().z; };
    G().Seconds(2.9f);
    EXPECT_EQ(cameraZ(), -11);
    G().Seconds(1.0f);
    EXPECT_GT(cameraZ(), -0.5f);
    EXPECT_LT(cameraZ(), 3.5f);
    G().Seconds(1.2f);
    const float held = cameraZ();
    EXPECT_NEAR(held, 3.5f, 0.05f);
    G().Seconds(2.5f);
    EXPECT_EQ(cameraZ(), held);
    EXPECT_TRUE(Ui().IsShown(Throw().Massage)) << "the comment shows from 5 s";
    G().Seconds(0.5f);
    EXPECT_EQ(Throw().FireCnt, 0);
    EXPECT_EQ(cameraZ(), -11);
    EXPECT_FALSE(Ui().IsShown(Throw().Massage));

    // The comment's sound plays once, at 5 s, and the new ball's sound at the end.
    const std::string clip = G().Game().ClipOf(Throw().CmtSound);
    ASSERT_FALSE(clip.empty());
    int comments = 0, balls = 0;
    std::int64_t commentFrame = 0;
    for (const host::SoundEvent& e : G().Backend().Sound().Events()) {
        if (e.action != "play") continue;
        if (e.clip == clip) {
            ++comments;
            commentFrame = e.frame;
        }
        if (e.clip == "BallReady" && e.frame > commentFrame && commentFrame > 0) ++balls;
    }
    EXPECT_EQ(comments, 1);
    EXPECT_EQ(balls, 1);
}

TEST_F(ThrowTest, TheRollingSoundStartsOnceWithEachLaunchAndIsHeard) {
    Returning();
    Open();
    const std::string clip = G().Game().ClipOf(Ui().FindByTag("BowlingSound"));
    ASSERT_FALSE(clip.empty());
    // The rolling sound's plays, and whether it is heard (unmuted) after the last request.
    struct Heard {
        std::vector<std::int64_t> plays;
        bool audible = true;
    };
    const auto rolling = [&] {
        Heard h;
        for (const host::SoundEvent& e : G().Backend().Sound().Events()) {
            if (e.clip != clip) continue;
            if (e.action == "play") h.plays.push_back(e.frame);
            if (e.action != "play") h.audible = e.action == "unmute";
        }
        return h;
    };
    for (int roll = 1; roll <= 2; ++roll) {
        SCOPED_TRACE(roll);
        Tap();
        Tap();
        G().Frames(40);  // the power bar climbs: the lane stays quiet
        EXPECT_EQ(rolling().plays.size(), static_cast<std::size_t>(roll - 1));
        const std::int64_t launch = G().Game().FrameCount() + 1;  // the touch's first frame
        Tap();
        ASSERT_EQ(Throw().FireCnt, 3);
        G().Seconds(4);
        const Heard h = rolling();
        ASSERT_EQ(h.plays.size(), static_cast<std::size_t>(roll));
        EXPECT_EQ(h.plays.back(), launch);
        EXPECT_TRUE(h.audible);
        G().Seconds(4.5f);
        ASSERT_EQ(Throw().FireCnt, 0);
    }
}

}  // namespace
}  // namespace vellary::modes
