#include "rules/ScoreSheet.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "WholeGames.h"
#include "rules/Game.h"
#include "rules/PlayerScore.h"

namespace vellary::rules {
namespace {

// A sheet written as its marks in cell order, separated by spaces, "-" for an empty cell; the
// cells not given are empty.
ScoreMarks Sheet(const std::string& cells) {
    ScoreMarks marks;
    std::istringstream in(cells);
    std::string mark;
    for (std::size_t k = 0; k < marks.size() && in >> mark; ++k)
        marks[k] = mark == "-" ? "" : mark;
    return marks;
}

std::string Repeat(int times, const std::string& cells) {
    std::string all;
    for (int i = 0; i < times; ++i)
        all += cells + " ";
    return all;
}

// Totals shown on a sheet always run from the first frame without a gap, so a case lists the
// shown totals and every later frame must be empty.
struct SheetCase {
    std::string name;
    std::string cells;
    std::vector<int> shown;
};

void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kNineGutters = Repeat(9, "0 0");

const std::vector<SheetCase> kSheets = {
    {"Empty", "", {}},
    {"OpenFrames", "7 2 3 4 0 0 9 0", {9, 16, 16, 25}},
    {"OpenFrameWaitsForItsSecondBall", "7 2 3", {9}},
    {"SpareWaitsForItsBall", "7 2 6 /", {9}},
    {"SpareTakesOneBall", "7 2 6 / 4", {9, 23}},
    {"ZeroThenTenIsASpare", "0 / 5 1", {15, 21}},
    {"StrikeWaitsForTwoBalls", "X - 3", {}},
    {"StrikeTakesTwoBalls", "X - 3 4", {17, 24}},
    {"StrikeThenSpare", "X - 3 / 2", {20, 32}},
    {"TwoStrikesWaitForTheThird", "X - X -", {}},
    {"ThreeStrikes", "X - X - X -", {30}},
    {"TurkeyThenCount", "X - X - X - 4 5", {30, 54, 73, 82}},
    // A strike frame's second cell is not a roll: an old game's mark left there is not read.
    {"StaleMarkAfterStrike", "X 5 3 4", {17, 24}},
    {"PerfectGame", Repeat(9, "X -") + "X X X", {30, 60, 90, 120, 150, 180, 210, 240, 270, 300}},
    {"ElevenStrikesThenNine",
     Repeat(9, "X -") + "X X 9",
     {30, 60, 90, 120, 150, 180, 210, 240, 270, 299}},
    {"TenStrikesThenSpare",
     Repeat(9, "X -") + "X 9 /",
     {30, 60, 90, 120, 150, 180, 210, 240, 269, 289}},
    {"AllSpares", Repeat(10, "5 /") + "5", {15, 30, 45, 60, 75, 90, 105, 120, 135, 150}},
    {"AllSparesWaitForTheBonusBall", Repeat(10, "5 /"), {15, 30, 45, 60, 75, 90, 105, 120, 135}},
    {"GutterGame", Repeat(10, "0 0"), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // The tenth frame, after nine gutter frames.
    {"TenthOpen", kNineGutters + "3 4", {0, 0, 0, 0, 0, 0, 0, 0, 0, 7}},
    {"TenthOpenIgnoresThirdCell", kNineGutters + "3 4 X", {0, 0, 0, 0, 0, 0, 0, 0, 0, 7}},
    {"TenthWaitsForSecondBall", kNineGutters + "3", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"TenthSpareWaitsForBonus", kNineGutters + "7 /", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"TenthSpareThenStrike", kNineGutters + "7 / X", {0, 0, 0, 0, 0, 0, 0, 0, 0, 20}},
    {"TenthSpareThenCount", kNineGutters + "7 / 5", {0, 0, 0, 0, 0, 0, 0, 0, 0, 15}},
    {"TenthStrikeWaitsForBothBonus", kNineGutters + "X 7", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"TenthStrikeThenOpenBonus", kNineGutters + "X 7 2", {0, 0, 0, 0, 0, 0, 0, 0, 0, 19}},
    {"TenthStrikeThenBonusSpare", kNineGutters + "X 7 /", {0, 0, 0, 0, 0, 0, 0, 0, 0, 20}},
    {"TenthStrikeStrikeCount", kNineGutters + "X X 5", {0, 0, 0, 0, 0, 0, 0, 0, 0, 25}},
    {"TenthThreeStrikes", kNineGutters + "X X X", {0, 0, 0, 0, 0, 0, 0, 0, 0, 30}},
    // A ninth-frame strike takes the tenth frame's first two balls, bonus balls included.
    {"NinthStrikeThenTenthOpen", Repeat(8, "0 0") + "X - 7 2", {0, 0, 0, 0, 0, 0, 0, 0, 19, 28}},
    {"NinthStrikeWaitsOnTenthStrike", Repeat(8, "0 0") + "X - X", {0, 0, 0, 0, 0, 0, 0, 0}},
    {"NinthStrikeTakesTenthBonus", Repeat(8, "0 0") + "X - X 5", {0, 0, 0, 0, 0, 0, 0, 0, 25}},
    {"NinthSpareTakesTenthFirst", Repeat(8, "0 0") + "6 / X 3 4", {0, 0, 0, 0, 0, 0, 0, 0, 20, 37}},
    // The calculator keeps a stale second roll and scores it as it stands.
    {"StaleCountsPastNine", "7 5 1 1", {12, 14}},
    // Marks that cannot stand in their cells end the sheet there.
    {"SpareOpeningAFrame", "3 4 / 2 5 1", {7}},
    {"StrikeOnASecondBall", "3 4 2 X 5 1", {7}},
    {"NotAMark", "3 4 10 0 5 1", {7}},
    {"TenthStrikeAfterACount", kNineGutters + "3 X", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"TenthSpareOnAFreshRack", kNineGutters + "X /", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"TenthStrikeAfterBonusCount", Repeat(8, "0 0") + "X - X 5 X", {0, 0, 0, 0, 0, 0, 0, 0, 25}},
    // An empty cell ends the sheet: a later frame's marks are not read across the gap.
    {"GapInTheSheet", "7 2 - - 3 4", {9}},
};

class FrameTotalsSheets : public testing::TestWithParam<SheetCase> {};

TEST_P(FrameTotalsSheets, ShowsTotalsOnceTheirBallsAreKnown) {
    const SheetCase& c = GetParam();
    const auto totals = FrameTotals(Sheet(c.cells));
    for (std::size_t frame = 0; frame < totals.size(); ++frame) {
        if (frame < c.shown.size()) {
            EXPECT_EQ(totals[frame], c.shown[frame]) << "frame " << frame + 1;
        } else {
            EXPECT_FALSE(totals[frame].has_value())
                << "frame " << frame + 1 << " shows " << totals[frame].value_or(-1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, FrameTotalsSheets, testing::ValuesIn(kSheets),
                         [](const auto& info) { return info.param.name; });

// The board's cell and mark for a roll, as the single-player screen writes its sheet after the
// game has scored it: the tenth frame's bonus balls go to "10-2" after a strike and to "10-3" after
// a spare.
void WriteMark(ScoreMarks& marks, const PlayerScore& s, int g, int f, int b) {
    int cell = g;
    if (g == 20) cell = s.StrikeBefore ? 19 : 20;
    if (g > 20) cell = 20;
    const bool odd = g % 2 != 0;
    if (f == 10) {
        marks[cell] = odd ? "/" : "X";
    } else {
        marks[cell] = std::to_string(odd ? f - b : f);
    }
}

// Random games bowled through rules::Game: its sheet writes each mark where the board's table
// puts it, reads back from its own marks unchanged, and its shown totals only grow and never
// pass its running score; at the game's end the tenth frame's total is the final score. (The
// running score itself is checked against the table of whole games below.)
TEST(ScoreSheetPlay, AgreesWithTheBoardsTableOnPlayedGames) {
    std::mt19937 random(20261223);
    for (int game = 0; game < 2000; ++game) {
        Game played;
        const ScoreSheet& sheet = played.Sheet;
        ScoreMarks marks;
        bool over = false;
        // Strikes and spares are made common so that every tenth-frame path is walked.
        std::uniform_int_distribution<int> pick(0, 14);
        while (!over) {
            const int g = played.GameRound();
            const int b = played.FallCntBefore();
            const int standing = 10 - b;
            const int r = pick(random);
            const int pins = r >= 10 ? standing : std::min(r, standing);
            RollCount count;
            count.fell = pins;
            played.Score(count);
            WriteMark(marks, played.Record(), g, b + pins, b);
            over = played.Over();
            ASSERT_EQ(sheet.Marks(), marks) << "game " << game << " roll " << g;
            ASSERT_EQ(ScoreSheet::FromMarks(marks).Balls(), sheet.Balls()) << "read back";

            const auto totals = sheet.FrameTotals();
            ASSERT_EQ(FrameTotals(marks), totals) << "read back from the marks";
            int last = 0;
            for (const auto& t : totals) {
                if (!t) break;
                ASSERT_GE(*t, last);
                last = *t;
            }
            ASSERT_LE(last, sheet.Score().CurrentScore);
        }
        const auto totals = sheet.FrameTotals();
        ASSERT_TRUE(totals[9].has_value()) << "game " << game;
        EXPECT_EQ(*totals[9], sheet.Score().CurrentScore) << "game " << game;
    }
}

// The game's table of whole games bowled onto a sheet: its running score after every roll, the
// game's end after the last roll and not before, the final counts, and the tenth frame's total.
class SheetGames : public testing::TestWithParam<whole_games::GameCase> {};

TEST_P(SheetGames, ScoreAsPlayScoresThem) {
    const whole_games::GameCase& game = GetParam();
    ScoreSheet sheet;
    int g = 0;
    for (std::size_t roll = 0; roll < game.pins.size(); ++roll) {
        ASSERT_FALSE(sheet.Over()) << "over before roll " << roll;
        EXPECT_FALSE(sheet.FrameTotals()[9].has_value()) << "tenth total before the last ball";
        sheet.Bowl(g, game.pins[roll]);
        EXPECT_EQ(sheet.Score().CurrentScore, game.scores[roll]) << "roll " << roll;
        g = ScoreSheet::RollAfter(g, game.pins[roll]);
    }
    EXPECT_TRUE(sheet.Over());
    const PlayerScore s = sheet.Score();
    EXPECT_EQ(s.Strike, game.strikes);
    EXPECT_EQ(s.Spare, game.spares);
    EXPECT_EQ(sheet.FrameTotals()[9], game.scores.back());
}

INSTANTIATE_TEST_SUITE_P(Games, SheetGames, testing::ValuesIn(whole_games::kGames),
                         [](const auto& info) { return info.param.name; });

// A roll replaces the one at its index and drops every later one: a sheet is written in order.
TEST(ScoreSheetTest, ABallDropsTheRollsAfterIt) {
    ScoreSheet sheet;
    sheet.Bowl(0, 7);
    sheet.Bowl(1, 3);
    sheet.Bowl(2, 4);
    sheet.Bowl(1, 1);
    EXPECT_EQ(sheet.Marks()[1], "1");
    EXPECT_EQ(sheet.Marks()[2], "");
    EXPECT_EQ(sheet.NextRound(), 2);
    sheet.DropFrom(1);
    EXPECT_EQ(sheet.Marks()[1], "");
    EXPECT_EQ(sheet.Score().CurrentScore, 7);
}

}  // namespace
}  // namespace vellary::rules
