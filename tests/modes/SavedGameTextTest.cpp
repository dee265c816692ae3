// The continue prompt's frame and roll of a saved game's next ball, the tenth frame's bonus
// balls included.

#include <gtest/gtest.h>

#include "modes/SavedGameText.h"

namespace vellary::modes {
namespace {

TEST(SavedGameText, FrameAndRollOfTheNextBall) {
    struct Case {
        int GameRound;
        bool tenthStrike;
        const char* text;
    };
    const Case cases[] = {
        {0, false, "Frame 1, roll 1"},   {3, false, "Frame 2, roll 2"},
        {9, false, "Frame 5, roll 2"},   {17, false, "Frame 9, roll 2"},
        {18, false, "Frame 10, roll 1"}, {19, false, "Frame 10, roll 2"},
        {20, true, "Frame 10, roll 2"},  {20, false, "Frame 10, roll 3"},
        {21, true, "Frame 10, roll 3"},  {22, true, "Frame 10, roll 3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameAndRoll(c.GameRound, c.tenthStrike), c.text) << c.GameRound;
}

}  // namespace
}  // namespace vellary::modes
