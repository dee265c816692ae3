#include <gtest/gtest.h>

#include "HistoryFixture.h"
#include "RecordingFiles.h"
#include "rules/History.h"

namespace vellary::rules {
namespace {

using testing_files::RecordingFiles;
using namespace testing_history;

TEST(History, AGameReadsBackFromItsLine) {
    HistoryGame game = SevenTenMade();
    game.mode = "AIPlay";
    const std::string line = HistoryLine(game);
    EXPECT_EQ(line.substr(0, 57), R"({"date":"2026-12-24","mode":"AIPlay","score":10,"rolls":[)");
    EXPECT_NE(line.find(R"("leaves":[[7,10],null,)"), std::string::npos) << line;
    const std::optional<HistoryGame> back = ParseHistoryLine(line);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->mode, "AIPlay");
    EXPECT_EQ(back->score, 10);
    EXPECT_EQ(back->rolls, game.rolls);
    EXPECT_EQ(back->leaves, game.leaves);
    // A strike's leave is an empty rack, not a leave that was not kept.
    const std::optional<HistoryGame> perfect = ParseHistoryLine(HistoryLine(Perfect()));
    ASSERT_TRUE(perfect);
    EXPECT_EQ(perfect->leaves[9], Leave{});
}

TEST(History, DamagedLinesAreSkippedAndCounted) {
    const std::string good = HistoryLine(CleanSpares());
    auto with = [&](const std::string& from, const std::string& to) {
        std::string line = good;
        line.replace(line.find(from), from.size(), to);
        return line;
    };
    const char* const kNotGames[] = {
        "not a game",
        "{\"date\":\"2026-12-24\"",
        "[1,2,3]",
    };
    std::vector<std::string> damaged(std::begin(kNotGames), std::end(kNotGames));
    damaged.push_back(with("\"score\":190", "\"score\":301"));      // beyond a perfect game
    damaged.push_back(with("\"score\":190", "\"score\":\"190\""));  // a field of the wrong kind
    damaged.push_back(with("\"mode\":\"SinglePlay\",", ""));        // a field missing
    damaged.push_back(with("[9,1,9,1,", "[11,1,9,1,"));             // more pins than the rack
    damaged.push_back(with("[9,1,9,1,", "[9,1,"));                  // a ball missing
    damaged.push_back(with("9,1,9]", "9,1,9,1]"));                  // a ball too many
    damaged.push_back(with("\"leaves\":[[10],", "\"leaves\":[[9,10],"));  // not what 9 left
    damaged.push_back(with("\"leaves\":[[10],", "\"leaves\":[[10,10],"));
    damaged.push_back(with("\"leaves\":[[10],", "\"leaves\":["));  // nine frames
    for (const std::string& line : damaged)
        EXPECT_FALSE(ParseHistoryLine(line)) << line;

    // Among good lines, with blank lines and a Windows line end, which are no damage.
    std::string text = good + "\n\n" + good + "\r\n";
    for (const std::string& line : damaged)
        text += line + "\n";
    text += "   \n" + good;
    const History history = ParseHistory(text);
    EXPECT_EQ(history.games.size(), 3u);
    EXPECT_EQ(history.damaged, static_cast<int>(damaged.size()));
    // Fields in another order and ones the game does not know are read as well.
    EXPECT_TRUE(
        ParseHistoryLine(R"({ "leaves":[[],[],[],[],[],[],[],[],[],[]], "extra":{"a":[1.5,true]},)"
                         R"( "rolls":[10,10,10,10,10,10,10,10,10,10,10,10], "score":300,)"
                         R"( "mode":"SinglePlay", "date":"2026-12-24" })"));
}

TEST(History, AFinishedGameIsOneRewriteKeepingTheLastGames) {
    RecordingFiles files;
    SavedState state(files, "");
    // A folder without the file: the first game starts it.
    EXPECT_TRUE(ReadHistory(state).games.empty());
    ASSERT_TRUE(AppendToHistory(state, OpenNineties()));
    EXPECT_EQ(files.files.at("/History.jsonl"), Lines({OpenNineties()}));

    // A full history with a damaged line: the oldest game goes, the damage is not written back.
    std::vector<HistoryGame> full(kHistoryGames, CleanSpares());
    full.front() = OpenNineties();
    files.files["/History.jsonl"] = "damaged\n" + Lines(full);
    files.writes.clear();
    ASSERT_TRUE(AppendToHistory(state, Perfect()));
    ASSERT_EQ(files.writes.size(), 1u);
    const History after = ReadHistory(state);
    EXPECT_EQ(after.damaged, 0);
    ASSERT_EQ(after.games.size(), static_cast<std::size_t>(kHistoryGames));
    EXPECT_EQ(after.games.front().score, 190);
    EXPECT_EQ(after.games.back().score, 300);

    // A write that fails leaves the history as it was.
    files.failWrites = true;
    EXPECT_FALSE(AppendToHistory(state, OpenNineties()));
    EXPECT_EQ(ReadHistory(state).games.back().score, 300);
}

TEST(History, RollsComeFromTheSheetsMarks) {
    struct Case {
        const char* name;
        ScoreMarks marks;
        std::vector<std::int32_t> rolls;
    };
    const Case cases[] = {
        {"twelve strikes",
         {"X", "",  "X", "",  "X", "",  "X", "",  "X", "", "X",
          "",  "X", "",  "X", "",  "X", "",  "X", "X", "X"},
         std::vector<std::int32_t>(12, 10)},
        {"spares, a stale second cell after a strike, an open tenth",
         {"9", "/", "X", "7", "0", "/", "8", "1", "7", "2", "6",
          "3", "5", "4", "4", "5", "3", "6", "2", "7", "9"},
         {9, 1, 10, 0, 10, 8, 1, 7, 2, 6, 3, 5, 4, 4, 5, 3, 6, 2, 7}},
        {"tenth: strike, 7, spare",
         {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
          "0", "0", "0", "0", "0", "0", "0", "X", "7", "/"},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 7, 3}},
        {"tenth: 7, spare, strike",
         {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
          "0", "0", "0", "0", "0", "0", "0", "7", "/", "X"},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 3, 10}},
        {"a sheet not finished stops where its marks do", {"X", "", "9"}, {10, 9}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RollsFromMarks(c.marks), c.rolls) << c.name;
        if (c.rolls.size() >= 12) {
            EXPECT_TRUE(FramesOf(c.rolls)) << c.name;
        }
    }
}

}  // namespace
}  // namespace vellary::rules
