#include "rules/PlayerScore.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace vellary::rules {
namespace {

// One whole game: the pins each roll knocks down (its own pins, not the rack total), the
// running score after each roll, the final strike and spare counts, and the roll index after
// which the game is over.
struct GameCase {
    std::string name;
    std::vector<int> pins;
    std::vector<int> scores;
    int strikes;
    int spares;
    int overAfter;
};

// Test listings show the game's name rather than the bytes of the case.
void PrintTo(const GameCase& game, std::ostream* os) {
    *os << game.name;
}

std::vector<int> Rep(int count, int value) {
    return std::vector<int>(count, value);
}

std::vector<int> Cat(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

const std::vector<GameCase> kGames = {
    {"TwelveStrikes",
     Rep(12, 10),
     {10, 30, 60, 90, 120, 150, 180, 210, 240, 270, 290, 300},
     12,
     0,
     22},
    {"AllFiveSpares",
     Rep(21, 5),
     {5, 10, 20, 25, 35, 40, 50, 55, 65, 70, 80, 85, 95, 100, 110, 115, 125, 130, 140, 145, 150},
     0,
     10,
     20},
    {"NineThenZero",
     {9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0},
     {9, 9, 18, 18, 27, 27, 36, 36, 45, 45, 54, 54, 63, 63, 72, 72, 81, 81, 90, 90},
     0,
     0,
     19},
    {"GutterGame", Rep(20, 0), Rep(20, 0), 0, 0, 19},
    {"TenthThreeStrikes", Cat({Rep(18, 0), {10, 10, 10}}), Cat({Rep(18, 0), {10, 20, 30}}), 3, 0,
     22},
    {"TenthStrikeOpenBonus", Cat({Rep(18, 0), {10, 7, 2}}), Cat({Rep(18, 0), {10, 17, 19}}), 1, 0,
     21},
    {"TenthStrikeSpareBonus", Cat({Rep(18, 0), {10, 7, 3}}), Cat({Rep(18, 0), {10, 17, 20}}), 1, 1,
     21},
    {"TenthSpareStrikeBonus", Cat({Rep(18, 0), {7, 3, 10}}), Cat({Rep(18, 0), {7, 10, 20}}), 1, 1,
     20},
    {"NinthStrikeTenthOpen", Cat({Rep(16, 0), {10, 7, 2}}), Cat({Rep(16, 0), {10, 24, 28}}), 1, 0,
     19},
    {"NinthStrikeTenthSpare", Cat({Rep(16, 0), {10, 3, 7, 4}}), Cat({Rep(16, 0), {10, 16, 30, 34}}),
     1, 1, 20},
    {"NinthStrikeTenthThreeStrikes", Cat({Rep(16, 0), {10, 10, 10, 10}}),
     Cat({Rep(16, 0), {10, 30, 50, 60}}), 4, 0, 22},
    {"NinthAndTenthStrikeOpenBonus", Cat({Rep(16, 0), {10, 10, 5, 4}}),
     Cat({Rep(16, 0), {10, 30, 40, 44}}), 2, 0, 21},
    {"ElevenStrikesThenNine",
     Cat({Rep(11, 10), {9}}),
     {10, 30, 60, 90, 120, 150, 180, 210, 240, 270, 290, 299},
     11,
     0,
     22},
    {"TenStrikesThenNineOne",
     Cat({Rep(10, 10), {9, 1}}),
     {10, 30, 60, 90, 120, 150, 180, 210, 240, 270, 288, 289},
     10,
     1,
     21},
    {"StrikeSpareAlternating",
     {10, 5, 5, 10, 5, 5, 10, 5, 5, 10, 5, 5, 10, 5, 5, 10},
     {10, 20, 30, 50, 60, 70, 90, 100, 110, 130, 140, 150, 170, 180, 190, 200},
     6,
     5,
     20},
    {"ZeroThenTenIsSpare", Cat({{0, 10, 5, 0}, Rep(16, 0)}), Cat({{0, 10, 20, 20}, Rep(16, 20)}), 0,
     1, 19},
};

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
