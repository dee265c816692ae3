/*
 * Sends small game histories, as text, through ParseHistory and ComputeStatistics and checks the
 * figures that come out. The first test goes on through StatisticsTexts and compares formatted
 * strings by tag, so rounding and the mark for a missing figure are covered as well. The second
 * stops at the Statistics values to pin down how the most missed leave is chosen. The tests share
 * no state, as each builds its own histories.
 */
#include <gtest/gtest.h>

#include <map>

#include "HistoryFixture.h"
#include "rules/Statistics.h"

namespace vellary::rules {
namespace {

using namespace testing_history;

// Turns the list of pairs into a map so that a figure can be looked up by its tag; the order of
// the list is lost and not tested.
std::map<std::string, std::string> TextsOf(const std::string& historyText) {
    const std::vector<std::pair<std::string, std::string>> texts =
        StatisticsTexts(ComputeStatistics(ParseHistory(historyText)));
    return {texts.begin(), texts.end()};
}

// Each figure of the records screen's statistics page from small histories, worked by hand.
TEST(Statistics, FiguresFromSmallHistories) {
    const std::string dash = kNoFigure;
    struct Case {
        const char* name;
        std::string history;
        // Only the tags listed here are compared, so a case can leave out figures it is not about.
        std::map<std::string, std::string> expected;
    };
    // In the four-game case the best run of three is 90+190+300 = 580, against 190+300+10 = 500.
    // SpareRate divides by the frames that were not strikes, 11 of 30 = 37%, but OpenRate by all
    // frames, 19 of 40 = 47.5%, shown as 48%. The first-ball average takes one ball a frame, so
    // the perfect game adds 100 pins, not 120: 288/40 = 7.2.
    const Case cases[] = {
        {"no game yet",
         "",
         {{"Games", "0"},
          {"Average", dash},
          {"FirstBallAverage", dash},
          {"StrikeRate", dash},
          {"SpareRate", dash},
          {"OpenRate", dash},
          {"SingleConversion", dash},
          {"SplitConversion", dash},
          {"CleanGames", dash},
          {"HighGame", dash},
          {"LowGame", dash},
          {"HighSeries", dash},
          {"MissedLeave", dash}}},
        {"a clean game: every frame spared",
         Lines({CleanSpares()}),
         {{"Games", "1"},
          {"Average", "190.0"},
          {"FirstBallAverage", "9.0"},
          {"StrikeRate", "0%"},
          {"SpareRate", "100%"},
          {"OpenRate", "0%"},
          {"SingleConversion", "10/10 (100%)"},
          {"SplitConversion", dash},
          {"CleanGames", "1"},
          {"HighGame", "190"},
          {"LowGame", "190"},
          {"HighSeries", dash},
          {"MissedLeave", dash}}},
        {"a 7-10 left and converted; the frames without a kept leave count for the rest",
         Lines({SevenTenMade()}),
         {{"FirstBallAverage", "0.8"},
          {"SpareRate", "10%"},
          {"OpenRate", "90%"},
          {"SingleConversion", dash},
          {"SplitConversion", "1/1 (100%)"},
          {"CleanGames", "0"},
          {"MissedLeave", dash}}},
        {"a series across three games, the best three in a row",
         Lines({OpenNineties(), CleanSpares(), Perfect(), SevenTenMade()}),
         {{"Games", "4"},
          {"Average", "147.5"},
          {"FirstBallAverage", "7.2"},
          {"StrikeRate", "25%"},
          {"SpareRate", "37%"},
          {"OpenRate", "48%"},
          {"SingleConversion", "10/20 (50%)"},
          {"SplitConversion", "1/1 (100%)"},
          {"CleanGames", "2"},
          {"HighGame", "300"},
          {"LowGame", "10"},
          {"HighSeries", "580"},
          {"MissedLeave", "10  10/20 (50%)"}}},
        {"halves round up: 39 first-ball pins in 20 frames, 41 pins in 2 games",
         Lines(
             {SevenTenMade(), Game(31, {3, 0, 3, 0, 3, 0, 3, 0, 3, 0, 3, 0, 3, 0, 3, 0, 3, 0, 4, 0},
                                   std::vector<std::string>(10, "?"))}),
         {{"FirstBallAverage", "2.0"}, {"Average", "20.5"}}},
        {"a damaged line is skipped, the games around it count",
         Lines({Perfect()}) + "{\"date\": broken\n" + Lines({OpenNineties(), OpenNineties()}),
         {{"Games", "3"},
          {"HighSeries", "480"},
          {"LowGame", "90"},
          {"MissedLeave", "10  0/20 (0%)"},
          {"HistoryNote", "1 damaged line skipped"}}},
    };
    for (const Case& c : cases) {
        const std::map<std::string, std::string> texts = TextsOf(c.history);
        for (const auto& [tag, text] : c.expected) {
            // The map's at() throws on a missing tag, so this stops the test first and names the
            // case and tag.
            ASSERT_TRUE(texts.count(tag)) << c.name << ": " << tag;
            EXPECT_EQ(texts.at(tag), text) << c.name << ": " << tag;
        }
    }
}

TEST(Statistics, TheMostMissedLeaveIsTheOneLeftStandingMostOften) {
    // The 7-10 missed twice, the 10 pin missed once and made twice; the whole rack after the
    // gutter balls of the last five frames is missed five times, but no leave.
    std::vector<std::int32_t> rolls = {8, 0, 8, 0, 9, 0, 9, 1, 9, 1};
    // The added zeros are five gutter frames. The frames before them score 8, 8, 9, 19 and 10,
    // which makes the 54 given to Game.
    rolls.resize(20, 0);
    const std::string rack = "1-2-3-4-5-6-7-8-9-10";
    const HistoryGame game =
        Game(54, rolls, {"7-10", "7-10", "10", "10", "10", rack, rack, rack, rack, rack});
    const Statistics s = ComputeStatistics(ParseHistory(Lines({game})));
    ASSERT_TRUE(s.missedLeave);
    // Misses decide, not chances: the 10 pin was left three times but missed once, the 7-10 left
    // twice and missed twice.
    EXPECT_EQ(LeaveName(*s.missedLeave), "7-10");
    EXPECT_EQ(s.missedLeaveConversion.made, 0);
    EXPECT_EQ(s.missedLeaveConversion.chances, 2);
    EXPECT_EQ(s.split.chances, 2);
    EXPECT_EQ(s.single.made, 2);
    EXPECT_EQ(s.single.chances, 3);
}

}  // namespace
}  // namespace vellary::rules
