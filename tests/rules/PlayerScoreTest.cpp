#include "rules/PlayerScore.h"

#include <gtest/gtest.h>

#include "WholeGames.h"

namespace vellary::rules {
namespace {

using namespace whole_games;

class GameTable : public testing::TestWithParam<GameCase> {};

// Plays the rolls as a screen does: count the rack, ScoreCal, GameOverChk, NextRound.
TEST_P(GameTable, RunningScoreAndEndOfGame) {
    const GameCase& game = GetParam();
    ASSERT_EQ(game.pins.size(), game.scores.size());
    PlayerScore score;
    int gameRound = 0;
    int fallCntBefore = 0;
    bool over = false;
    for (std::size_t roll = 0; roll < game.pins.size(); ++roll) {
        ASSERT_FALSE(over) << "game over before roll " << roll;
        if (gameRound <= 19) {
            EXPECT_TRUE(!score.StrikeBefore2 || score.StrikeBefore) << "roll " << roll;
            EXPECT_FALSE(score.StrikeBefore && score.SpareBefore) << "roll " << roll;
        }
        // The rack is fresh on an even index; on an odd one the first roll's pins stay down.
        const int fallCnt = gameRound % 2 == 0 ? game.pins[roll] : fallCntBefore + game.pins[roll];
        const int before = gameRound;
        ScoreCal(score, gameRound, fallCnt, fallCntBefore);
        EXPECT_EQ(score.CurrentScore, game.scores[roll]) << "roll " << roll << " index " << before;
        over = GameOverChk(score, gameRound, fallCnt);
        if (over) {
            EXPECT_EQ(before, game.overAfter);
        }
        const bool renew = NextRound(gameRound, fallCntBefore, fallCnt);
        EXPECT_EQ(renew, gameRound % 2 == 0) << "index " << gameRound;
        EXPECT_EQ(fallCntBefore, gameRound % 2 == 0 ? 0 : fallCnt);
    }
    EXPECT_TRUE(over) << "the game did not end after its last roll";
    EXPECT_EQ(score.Strike, game.strikes);
    EXPECT_EQ(score.Spare, game.spares);
}

INSTANTIATE_TEST_SUITE_P(Games, GameTable, testing::ValuesIn(kGames),
                         [](const auto& info) { return info.param.name; });

// Bonus rolls set and clear no flag: after ten spares and the bonus roll the last spare's
// bonus flag is still up.
TEST(PlayerScoreTest, SpareFlagSurvivesTheBonusRoll) {
    PlayerScore score;
    int gameRound = 0;
    int fallCntBefore = 0;
    for (int roll = 0; roll < 21; ++roll) {
        const int fallCnt = gameRound % 2 == 0 ? 5 : fallCntBefore + 5;
        ScoreCal(score, gameRound, fallCnt, fallCntBefore);
        NextRound(gameRound, fallCntBefore, fallCnt);
    }
    EXPECT_EQ(score.CurrentScore, 150);
    EXPECT_TRUE(score.SpareBefore);
}

// The index walks past the last scored value after the game's final roll.
TEST(PlayerScoreTest, NextRoundAfterTheLastRoll) {
    int gameRound = 19;
    int fallCntBefore = 4;
    EXPECT_TRUE(NextRound(gameRound, fallCntBefore, 7));
    EXPECT_EQ(gameRound, 20);
    EXPECT_EQ(fallCntBefore, 0);
}

// Every state that real play reaches before a roll is a game that can be continued.
TEST_P(GameTable, EveryStateOfPlayIsInRange) {
    const GameCase& game = GetParam();
    PlayerScore score;
    int gameRound = 0;
    int fallCntBefore = 0;
    for (std::size_t roll = 0; roll < game.pins.size(); ++roll) {
        EXPECT_TRUE(SavedGameInRange(score, gameRound, fallCntBefore)) << "roll " << roll;
        const int fallCnt = gameRound % 2 == 0 ? game.pins[roll] : fallCntBefore + game.pins[roll];
        ScoreCal(score, gameRound, fallCnt, fallCntBefore);
        NextRound(gameRound, fallCntBefore, fallCnt);
    }
}

struct RangeCase {
    const char* what;
    PlayerScore score;
    int gameRound;
    int fallCntBefore;
};

TEST(PlayerScoreTest, SavedGameOutOfRangeIsRefused) {
    const PlayerScore fresh;
    PlayerScore big;
    big.CurrentScore = 2147483647;
    PlayerScore negative;
    negative.CurrentScore = -1;
    PlayerScore strikes;
    strikes.Strike = 13;
    PlayerScore spares;
    spares.Spare = 11;
    PlayerScore lonelyDouble;
    lonelyDouble.StrikeBefore2 = true;
    PlayerScore both;
    both.StrikeBefore = true;
    both.SpareBefore = true;
    const RangeCase cases[] = {
        {"index below 0", fresh, -1, 0},           {"index past the last roll", fresh, 23, 0},
        {"pins before a first roll", fresh, 4, 3}, {"ten before a second roll", fresh, 5, 10},
        {"negative pins", fresh, 5, -1},           {"score past 300", big, 6, 0},
        {"negative score", negative, 6, 0},        {"thirteen strikes", strikes, 6, 0},
        {"eleven spares", spares, 6, 0},           {"double without strike", lonelyDouble, 6, 0},
        {"strike and spare owed", both, 6, 0},
    };
    for (const RangeCase& c : cases) {
        EXPECT_FALSE(SavedGameInRange(c.score, c.gameRound, c.fallCntBefore)) << c.what;
    }
    EXPECT_TRUE(SavedGameInRange(fresh, 22, 0));
    EXPECT_TRUE(SavedGameInRange(fresh, 21, 9));
}

}  // namespace
}  // namespace vellary::rules
