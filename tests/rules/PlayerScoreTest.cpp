#include "rules/PlayerScore.h"

#include <gtest/gtest.h>

#include "WholeGames.h"
#include "rules/Game.h"

namespace vellary::rules {
namespace {

using namespace whole_games;

class GameTable : public testing::TestWithParam<GameCase> {};

// What the lane counts when a ball fells own of the rack's standing pins.
RollCount Felled(const Leave& rack, int own) {
    RollCount c{rack, own};
    for (int k = 0; k < kRackPins && own > 0; ++k)
        if (c.standing[k]) {
            c.standing[k] = false;
            --own;
        }
    return c;
}

// Each whole game bowled through rules::Game as the single-player screen bowls it (Score on
// the rack the game chose, Over, NextRack): the running score after every ball, the end after
// the last ball and not before, the racks, the final counts, and every state between two balls
// one that a saved game may hold.
TEST_P(GameTable, PlayedThroughTheGame) {
    const GameCase& game = GetParam();
    ASSERT_EQ(game.pins.size(), game.scores.size());
    Game played;
    bool over = false;
    for (std::size_t roll = 0; roll < game.pins.size(); ++roll) {
        ASSERT_FALSE(over) << "game over before roll " << roll;
        const PlayerScore score = played.Record();
        EXPECT_TRUE(SavedGameInRange(score, played.GameRound(), played.FallCntBefore()))
            << "roll " << roll;
        if (played.GameRound() <= 19) {
            EXPECT_TRUE(!score.StrikeBefore2 || score.StrikeBefore) << "roll " << roll;
            EXPECT_FALSE(score.StrikeBefore && score.SpareBefore) << "roll " << roll;
        }
        const int before = played.GameRound();
        const RollCount count = Felled(played.NextRack(), game.pins[roll]);
        played.Score(count);
        EXPECT_EQ(played.Record().CurrentScore, game.scores[roll])
            << "roll " << roll << " index " << before;
        over = played.Over();
        if (over) {
            EXPECT_EQ(before, game.overAfter);
        }
        const bool second = played.GameRound() % 2 != 0;
        EXPECT_EQ(played.NextRack(), second ? count.standing : kFullRack)
            << "index " << played.GameRound();
        EXPECT_EQ(played.FallCntBefore(), second ? game.pins[roll] : 0);
    }
    EXPECT_TRUE(over) << "the game did not end after its last roll";
    EXPECT_EQ(played.Record().Strike, game.strikes);
    EXPECT_EQ(played.Record().Spare, game.spares);
}

INSTANTIATE_TEST_SUITE_P(Games, GameTable, testing::ValuesIn(kGames),
                         [](const auto& info) { return info.param.name; });

// Bonus rolls set and clear no flag: after ten spares and the bonus roll the last spare's
// bonus flag is still up.
TEST(PlayerScoreTest, SpareFlagSurvivesTheBonusRoll) {
    Game played;
    for (int roll = 0; roll < 21; ++roll)
        played.Score(Felled(played.NextRack(), 5));
    EXPECT_EQ(played.Record().CurrentScore, 150);
    EXPECT_TRUE(played.Record().SpareBefore);
}

// The index walks past the last scored value after the game's final roll.
TEST(PlayerScoreTest, NextRoundAfterTheLastRoll) {
    int gameRound = 19;
    int fallCntBefore = 4;
    EXPECT_TRUE(NextRound(gameRound, fallCntBefore, 7));
    EXPECT_EQ(gameRound, 20);
    EXPECT_EQ(fallCntBefore, 0);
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
