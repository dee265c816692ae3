// The quick rolls setting on the play screens: a touch after the pins have settled and the
// comment has shown counts the roll at once, with the count, the score and the saved files the
// whole 8 s would have given; off, a touch changes nothing and the roll waits out its clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "PlayScreenFixture.h"
#include "modes/PlayScreen.h"

namespace vellary::modes {
namespace {

const char* const kPlayScreens[] = {"SinglePlay", "AIPlay", "DualPlay", "PartyPlay"};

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
    // A seven-pin ball, then a touch on the lane every frame pair from 5.2 s until the roll is
    // counted: the seconds its clock had run when it was.
    float RollAndTouch() {
        const std::int64_t before = Throw().RollsCounted;
        Launch(0.5f, 0.5f, 0.6f);
        G().Seconds(5.2f);
        float clock = 0;
        while (Throw().RollsCounted == before && clock < 9) {
            clock = Throw().Roll.TimerFire;
            Tap();
        }
        return clock;
    }
};

TEST_F(QuickRollsTest, ATouchEndsASettledRollWithTheCountTheWholeWaitGives) {
    for (const char* screen : kPlayScreens) {
        SCOPED_TRACE(screen);
        Start(screen, false);
        const float fullClock = RollAndTouch();
        EXPECT_GT(fullClock, 7.9f) << "off, the touches change nothing";
        G().Frames(2);
        const auto fullFiles = Files();
        const auto fullBall = Throw().Rolls().GameRound();
        const auto fullPhase = Throw().FireCnt;
        ASSERT_TRUE(Throw().LastRoll);
        const auto fullStanding = Throw().LastRoll->standing;

        Start(screen, true);
        ASSERT_TRUE(G().Game().Context().QuickRolls);
        const float quickClock = RollAndTouch();
        EXPECT_LT(quickClock, 7.5f) << "the roll waited for its clock";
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
