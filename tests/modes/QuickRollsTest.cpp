// The quick rolls setting on the play screens: a touch after the pins have settled and the
// comment has shown counts the roll at once, with the count, the score and the saved files the
// whole 8 s would have given; a touch before the comment, or while a pin still moves, waits; off,
// a touch changes nothing and the roll waits out its clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "PlayScreenFixture.h"
#include "lane/LaneDef.h"
#include "modes/PlayScreen.h"

namespace vellary::modes {
namespace {

const char* const kPlayScreens[] = {"SinglePlay", "AIPlay", "DualPlay", "PartyPlay", "Practice"};

class QuickRollsTest : public PlayScreenFixture {
  protected:
    QuickRollsTest() : PlayScreenFixture("quick-rolls") {}

    PlayScreen& Screen() { return *dynamic_cast<PlayScreen*>(G().Game().Controller()); }
    lane::ThrowController& Throw() override { return Screen().Throw(); }

    // A returning player's folder, the switch as given, the screen opened and its game started.
    void Start(const std::string& screen, bool quick) {
        std::filesystem::remove_all(Data());
        for (const char* seen :
             {"/Initial.txt", "/A_Initial.txt", "/D_Initial.txt", "/P_Initial.txt"})
            Write(seen, "0");
        if (quick) Write("/QuickRolls.txt", "1");
        Open(screen);
        if (screen == "DualPlay" || screen == "PartyPlay") G().Press("Start");
        if (screen == "Practice") G().Press("Drill8");  // the washout: the head pin stands
        ASSERT_TRUE(Throw().StartChk) << screen;
    }
    // Every saved file but the switch's own, by name.
    std::map<std::string, std::string> Files() {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(Data()))
            if (entry.is_regular_file() && entry.path().filename() != "QuickRolls.txt")
                files["/" + entry.path().filename().string()] =
                    Read("/" + entry.path().filename().string());
        return files;
    }
    // What one roll showed: the clock when it was counted, whether its comment had shown by
    // then, and when everything on the lane was first at rest after the nudge.
    struct Watched {
        float counted = 0;
        bool commentShown = false;
        float settled = 0;
    };
    // A seven-pin ball, a touch on the lane every frame pair from 3.2 s until the roll is
    // counted, and at 5.2 s a fallen pin knocked up off the deck or out of the pit, so the lane
    // moves again for a while after the comment has shown.
    Watched RollAndTouch() {
        const std::int64_t before = Throw().RollsCounted;
        Launch(0.5f, 0.5f, 0.6f);
        G().Seconds(3.2f);
        Watched w;
        bool nudged = false;
        host::PhysicsScene& scene = G().Game().Physics();
        while (Throw().RollsCounted == before && w.counted < 9) {
            w.counted = Throw().Roll.TimerFire;
            if (!nudged && w.counted >= 5.2f) {
                nudged = true;
                for (const host::Element pin : Screen().GetLane().Pin)
                    if (scene.IsActive(pin) && scene.Position(pin).y < lane::kPinDownHeight) {
                        scene.SetVelocity(pin, {0, 3, 0});
                        break;
                    }
                EXPECT_FALSE(scene.AllAsleep()) << "a fallen pin was knocked up";
            }
            if (nudged && w.settled == 0 && scene.AllAsleep()) w.settled = w.counted;
            w.commentShown = w.commentShown || Ui().IsShown(Throw().Massage);
            Tap();
        }
        return w;
    }
};

TEST_F(QuickRollsTest, ATouchEndsASettledRollWithTheCountTheWholeWaitGives) {
    for (const char* screen : kPlayScreens) {
        SCOPED_TRACE(screen);
        Start(screen, false);
        const Watched full = RollAndTouch();
        EXPECT_GT(full.counted, 7.9f) << "off, the touches change nothing";
        ASSERT_GT(full.settled, 5.2f) << "the knocked pin came to rest before the count";
        G().Frames(2);
        const auto fullFiles = Files();
        const auto fullBall = Throw().Rolls().GameRound();
        const auto fullPhase = Throw().FireCnt;
        ASSERT_TRUE(Throw().LastRoll);
        const auto fullStanding = Throw().LastRoll->standing;

        Start(screen, true);
        ASSERT_TRUE(G().Game().Context().QuickRolls);
        const Watched quick = RollAndTouch();
        EXPECT_LT(quick.counted, 7.5f) << "the roll waited for its clock";
        EXPECT_TRUE(quick.commentShown) << "ended before its comment showed";
        // Counted in the touch (two frames, and a little for the clock's rounding) after the
        // lane was first seen at rest, not before.
        EXPECT_GE(quick.counted, full.settled - 2.5f / 60) << "ended while a pin still moved";
        G().Frames(2);
        EXPECT_EQ(Files(), fullFiles);
        EXPECT_EQ(Throw().Rolls().GameRound(), fullBall);
        EXPECT_EQ(Throw().FireCnt, fullPhase);
        ASSERT_TRUE(Throw().LastRoll);
        EXPECT_EQ(Throw().LastRoll->standing, fullStanding);
    }
}

}  // namespace
}  // namespace vellary::modes
