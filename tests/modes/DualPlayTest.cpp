// The two-player screen: the star picker, starting at the picked level, the restart button on
// both players' turns, the banner's colour by turn, leaving and continuing at the saved level,
// and which saved matches are offered.

#include <gtest/gtest.h>

#include "MatchFixture.h"

namespace vellary::modes {
namespace {

using DualPlayTest = MatchFixture;

// A throw without wind that leaves an open frame, the same count for a fair way either side.
constexpr float kOpenThrow = 0.665f;

TEST_F(DualPlayTest, TheFirstOpeningWaitsForThePickedLevel) {
    Open("DualPlay");
    EXPECT_FALSE(Shown("Continue"));
    EXPECT_TRUE(Shown("SelectStar"));
    EXPECT_FALSE(Screen().InitialChk);
    EXPECT_EQ(Text("StarNum"), "\u2605");
    EXPECT_TRUE(G().Game().Context().Interstitial(screens::AdSlot::DualPlay));
    const float spin = Throw().Spin;
    G().Frames(30);
    EXPECT_EQ(Throw().Spin, spin) << "nothing moves before the start";

    G().Press("Minus");
    EXPECT_EQ(Screen().Level, 1);
    for (int i = 0; i < 6; ++i)
        G().Press("Plus");
    EXPECT_EQ(Screen().Level, 5);
    EXPECT_EQ(Text("StarNum"), "\u2605 \u2605 \u2605 \u2605 \u2605");
    G().Press("Minus");
    G().Press("Minus");
    EXPECT_EQ(Text("StarNum"), "\u2605 \u2605 \u2605");
    G().Press("Start");
    EXPECT_FALSE(Shown("SelectStar"));
    EXPECT_TRUE(Throw().StartChk);
    EXPECT_EQ(Text("Star"), "\u2605 \u2605 \u2605");
    EXPECT_FLOAT_EQ(Throw().Level, 1.2f) << "three stars: the meters cross 0-1 in 0.83 s";
    EXPECT_FALSE(Has("/D_Level.txt") && Read("/D_Level.txt") != "1") << "the picker saves nothing";
}

TEST_F(DualPlayTest, BothPlayersMayRestartAndPlayer2sBannerIsGreen) {
    Open("DualPlay");
    G().Press("Start");
    Aim(0.5f, kOpenThrow, 0.5f);
    Aim(0.5f, 0.5f, 0.5f);
    ASSERT_TRUE(Record().PlayOrder);
    G().Frames(2);
    EXPECT_EQ(Ui().GetColor(Tag("Frame1")).r, 0.6f);
    EXPECT_EQ(Ui().GetColor(Tag("Frame1")).g, 1.0f);
    Tap();
    G().Frames(1);
    EXPECT_TRUE(Shown("Back")) << "player 2 may restart too";
    G().Press("Back");
    EXPECT_EQ(Throw().FireCnt, 0);
    EXPECT_EQ(Text("BackNum"), "1");
    // Player 2 throws by touch; the frame goes back to player 1.
    Aim(0.5f, kOpenThrow, 0.5f);
    Aim(0.5f, 0.5f, 0.5f);
    EXPECT_FALSE(Record().PlayOrder);
    EXPECT_EQ(Throw().Rolls().GameRound(), 2);
    EXPECT_EQ(Text("1-1 (1)"), Text("1-1"));
}

// A match left on player 2's first roll is offered; continuing brings back its own level,
// whatever the picker shows.
TEST_F(DualPlayTest, ContinuingRestoresTheSavedLevel) {
    Open("DualPlay");
    G().Press("Plus");
    G().Press("Plus");
    G().Press("Plus");
    G().Press("Start");
    Aim(0.5f, kOpenThrow, 0.5f);
    Aim(0.5f, 0.5f, 0.5f);
    ASSERT_TRUE(Record().PlayOrder);
    ASSERT_EQ(Throw().Rolls().GameRound(), 0);
    G().Press("Leave");
    G().Press("CancelNo");
    EXPECT_EQ(G().Game().Context().InitialCheck, screens::left_screen::kDualPlay);
    EXPECT_EQ(Read("/D_Level.txt"), "4");
    EXPECT_EQ(Read("/D_PlayOrder.txt"), "1");

    Open("DualPlay");
    ASSERT_TRUE(Shown("Continue"));
    EXPECT_TRUE(Screen().InitialChk) << "the lane swings behind the panels";
    EXPECT_EQ(Text("StarNum"), "\u2605") << "the picker starts at one star";
    G().Press("ContinueYesBtn");
    EXPECT_EQ(Screen().Level, 4);
    EXPECT_EQ(Text("Star"), "\u2605 \u2605 \u2605 \u2605");
    EXPECT_FLOAT_EQ(Throw().Level, 1.5f);
    EXPECT_FALSE(Shown("SelectStar"));
    EXPECT_TRUE(Record().PlayOrder);
    EXPECT_NE(Text("1-2"), "") << "player 1's frame is on the sheet";
    EXPECT_EQ(StandingPins(), 10);
}

TEST_F(DualPlayTest, WhichSavedMatchesAreOffered) {
    // Left at player 1's very first roll: saved, not offered, the picker active.
    Open("DualPlay");
    G().Press("Start");
    G().Press("Leave");
    G().Press("CancelNo");
    EXPECT_EQ(Read("/D_Initial.txt"), "1");
    Open("DualPlay");
    EXPECT_FALSE(Shown("Continue"));
    EXPECT_TRUE(Screen().InitialChk);
    EXPECT_FALSE(Throw().StartChk);
    G().Back();
    EXPECT_EQ(G().Game().ScreenName(), "MainMenu") << "the back key before the start";

    // A finished match left from the result: cleared, the level kept, nothing offered.
    Open("DualPlay");
    G().Press("Plus");
    G().Press("Start");
    Throw().FireCnt = 4;
    G().Frames(1);
    ASSERT_TRUE(Shown("Result"));
    EXPECT_EQ(Text("Turn"), "") << "the top bar names nobody's turn once the match is over";
    G().Press("ResultNo");
    EXPECT_EQ(Read("/D_Initial.txt"), "0");
    EXPECT_EQ(Read("/D_Level.txt"), "1") << "the level file is not written after the result";
    Open("DualPlay");
    EXPECT_FALSE(Shown("Continue"));
    EXPECT_TRUE(Screen().InitialChk);

    // "New match" on the prompt keeps the picker up.
    Write("/D_Initial.txt", "1");
    Write("/D_PlayOrder.txt", "1");
    Open("DualPlay");
    ASSERT_TRUE(Shown("Continue"));
    G().Press("ContinueNoBtn");
    EXPECT_FALSE(Shown("Continue"));
    EXPECT_TRUE(Shown("SelectStar"));
    EXPECT_FALSE(Throw().StartChk);
}

}  // namespace
}  // namespace vellary::modes
