#include "rules/RollState.h"

#include <gtest/gtest.h>

#include <vector>

#include "rules/Game.h"

namespace vellary::rules {
namespace {

// Where the lane stands for the next ball, read from the sheet's balls alone.
struct NextBallCase {
    const char* name;
    std::vector<int> balls;  // each ball's own pins, in order
    std::int32_t GameRound;
    std::int32_t FallCntBefore;
    bool leaveRack;  // the next ball faces the last ball's leave, not ten pins
};

class NextBall : public testing::TestWithParam<NextBallCase> {};

// What the lane counted when a ball felled own of the rack's standing pins.
RollCount Felled(const Leave& rack, int own) {
    RollCount c{rack, own};
    for (int k = kRackPins - 1; k >= 0 && own > 0; --k)
        if (c.standing[k]) {
            c.standing[k] = false;
            --own;
        }
    return c;
}

TEST_P(NextBall, ComesFromTheSheet) {
    const NextBallCase& c = GetParam();
    Game game;
    RollCount last;
    for (int pins : c.balls) {
        game.BackCnt = 2;
        last = Felled(game.NextRack(), pins);
        game.Score(last);
        EXPECT_EQ(game.BackCnt, 0) << "a count starts the restarts again";
    }
    EXPECT_EQ(game.GameRound(), c.GameRound);
    EXPECT_EQ(game.FallCntBefore(), c.FallCntBefore);
    EXPECT_EQ(game.NextRack(), c.leaveRack ? last.standing : kFullRack);
    EXPECT_EQ(game.DownSoFar(2), 2 + c.FallCntBefore) << "the comment counts the frame";
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, NextBall,
    testing::Values(NextBallCase{"NewGame", {}, 0, 0, false},
                    NextBallCase{"AfterAFirstBall", {6}, 1, 6, true},
                    NextBallCase{"AfterAGutterFirstBall", {0}, 1, 0, true},
                    NextBallCase{"StrikeSkipsTheSecondBall", {10}, 2, 0, false},
                    NextBallCase{"AfterAFrame", {6, 3}, 2, 0, false},
                    NextBallCase{"TenthFrameSecondBall",
                                 {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4},
                                 19,
                                 4,
                                 true},
                    NextBallCase{"BonusAfterATenthStrike",
                                 {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 7},
                                 21,
                                 7,
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vellary::rules
