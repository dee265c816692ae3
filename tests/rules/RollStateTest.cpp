/*
 * Checks how a RollState turns the pins a ball felled into the frame's count and then moves on to
 * the next roll. The table cases run Count alone on states built by At; the last test calls Count
 * and NextRound in turn, because NextRound decides from the pins just counted.
 */
#include "rules/RollState.h"

#include <gtest/gtest.h>

namespace vellary::rules {
namespace {

// The frame's pins down after a count, from what the ball felled and where the game stands.
struct CountCase {
    const char* name;
    RollState before;
    std::int32_t fell;
    std::int32_t frame;
};

class RollStateCount : public testing::TestWithParam<CountCase> {};

TEST_P(RollStateCount, AddsThePinsTheRackHeldDown) {
    CountCase c = GetParam();
    // Set away from 0 so that the check below sees Count clear it.
    c.before.BackCnt = 2;
    EXPECT_EQ(c.before.Count(c.fell), c.frame);
    EXPECT_EQ(c.before.FallCnt, c.frame);
    EXPECT_EQ(c.before.BackCnt, 0) << "the restarts start again";
    EXPECT_FALSE(c.before.FallCnt3) << "a continued rack is counted once";
}

// Leaving FallCnt3 out means no continued rack, which is not the same as 0, a continued rack with
// no pin down.
RollState At(std::int32_t GameRound, std::int32_t FallCntBefore,
             std::optional<std::int32_t> FallCnt3 = std::nullopt) {
    RollState r;
    r.GameRound = GameRound;
    r.FallCntBefore = FallCntBefore;
    r.FallCnt3 = FallCnt3;
    return r;
}

INSTANTIATE_TEST_SUITE_P(Frames, RollStateCount,
                         testing::Values(CountCase{"FirstBall", At(4, 0), 7, 7},
                                         CountCase{"SecondBallAddsTheFirst", At(5, 6), 3, 9},
                                         CountCase{"ContinuedRackInPlaceOfTheFirst", At(5, 6, 4), 3,
                                                   7},
                                         CountCase{"ContinuedFullRack", At(6, 0, 0), 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RollState, NextRoundMovesItsOwnIndex) {
    RollState r = At(4, 0);
    r.Count(10);
    EXPECT_TRUE(r.NextRound()) << "a strike opens the next frame on a fresh rack";
    // The strike at index 4 skips index 5, the second ball it has no use for.
    EXPECT_EQ(r.GameRound, 6);
    r.Count(4);
    EXPECT_FALSE(r.NextRound());
    EXPECT_EQ(r.GameRound, 7);
    EXPECT_EQ(r.FallCntBefore, 4);
    EXPECT_EQ(r.DownSoFar(2), 6) << "the second ball's comment counts the frame";
}

}  // namespace
}  // namespace vellary::rules
