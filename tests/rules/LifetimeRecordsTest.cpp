#include "rules/LifetimeRecords.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "RecordingFiles.h"
#include "rules/RecentScores.h"

namespace vellary::rules {
namespace {

using Writes = std::vector<std::pair<std::string, std::string>>;

// The state reads and writes through `files`, so a test may change the map or the failure switch
// after construction and the next call sees it. Members initialise in declaration order, so
// `files` has to stay above `state`.
struct RecordsTest : testing::Test {
    testing_files::RecordingFiles files;
    SavedState state{files, ""};
};

TEST_F(RecordsTest, FreshInstallReadsDefaultsAndCreatesNothing) {
    const LifetimeRecords r = ReadLifetimeRecords(state);
    EXPECT_EQ(r.AverageScore, 0);
    EXPECT_EQ(r.GameCnt, 1);
    EXPECT_EQ(r.TotScore, 0);
    EXPECT_EQ(r.BestScore, 0);
    EXPECT_EQ(r.TotStrike, 0);
    EXPECT_EQ(r.TotSpare, 0);
    // Reading must have no side effect: a missing record yields its default without being written
    // back.
    EXPECT_TRUE(files.ValueWrites().empty());
}

TEST_F(RecordsTest, ReadsEachRecordFromItsFile) {
    // Six different values, so two swapped files would show. The average is taken from its file,
    // not worked out again: 480 / 5 would give 96, not 120.
    files.files = {{"/AvScore.txt", "120"},   {"/GameCnt.txt", "5"},    {"/TotScore.txt", "480"},
                   {"/BestScore.txt", "201"}, {"/TotStrike.txt", "17"}, {"/TotSpare.txt", "23"}};
    const LifetimeRecords r = ReadLifetimeRecords(state);
    EXPECT_EQ(r.AverageScore, 120);
    EXPECT_EQ(r.GameCnt, 5);
    EXPECT_EQ(r.TotScore, 480);
    EXPECT_EQ(r.BestScore, 201);
    EXPECT_EQ(r.TotStrike, 17);
    EXPECT_EQ(r.TotSpare, 23);
}

PlayerScore Final(int score, int strikes, int spares) {
    PlayerScore s;
    s.CurrentScore = score;
    s.Strike = strikes;
    s.Spare = spares;
    return s;
}

// A record edited by hand keeps its value; a damaged one reads as its default, and a game count
// that is not positive is damaged, so the next finished game divides by two.
TEST_F(RecordsTest, DamagedRecordsReadAsDefaults) {
    // Whitespace around a number is accepted, and a leading zero does not make it octal: "023" is
    // 23, not 19.
    files.files = {{"/AvScore.txt", "120\n"},   {"/GameCnt.txt", "-1"}, {"/TotScore.txt", "lots"},
                   {"/BestScore.txt", " 201 "}, {"/TotStrike.txt", ""}, {"/TotSpare.txt", "023"}};
    LifetimeRecords r = ReadLifetimeRecords(state);
    EXPECT_EQ(r.AverageScore, 120);
    EXPECT_EQ(r.GameCnt, 1);
    EXPECT_EQ(r.TotScore, 0);
    EXPECT_EQ(r.BestScore, 201);
    EXPECT_EQ(r.TotStrike, 0);
    EXPECT_EQ(r.TotSpare, 23);
    files.files["/GameCnt.txt"] = "0";
    EXPECT_EQ(ReadLifetimeRecords(state).GameCnt, 1);

    // The unreadable total became 0, so the new average is (0 + 150) / 2 = 75; the stored average
    // of 120 plays no part in it.
    RecordFinishedGame(r, Final(150, 0, 0));
    EXPECT_EQ(r.GameCnt, 2);
    EXPECT_EQ(r.AverageScore, 75);
}

// The game count starts at one, so the average divides by the finished games plus one.
TEST(RecordFinishedGame, FirstGameOf150AveragesTo75) {
    LifetimeRecords r;
    RecordFinishedGame(r, Final(150, 4, 3));
    EXPECT_EQ(r.GameCnt, 2);
    EXPECT_EQ(r.TotScore, 150);
    EXPECT_EQ(r.AverageScore, 75);
    EXPECT_EQ(r.BestScore, 150);
    EXPECT_EQ(r.TotStrike, 4);
    EXPECT_EQ(r.TotSpare, 3);

    // A lower second game keeps the best; the average truncates (250 / 3).
    RecordFinishedGame(r, Final(100, 1, 5));
    EXPECT_EQ(r.GameCnt, 3);
    EXPECT_EQ(r.TotScore, 250);
    EXPECT_EQ(r.AverageScore, 83);
    EXPECT_EQ(r.BestScore, 150);
    EXPECT_EQ(r.TotStrike, 5);
    EXPECT_EQ(r.TotSpare, 8);

    RecordFinishedGame(r, Final(300, 12, 0));
    EXPECT_EQ(r.BestScore, 300);
    // The total is now 250 + 300 and the count 4; integer division gives 137.
    EXPECT_EQ(r.AverageScore, 550 / 4);
}

// Records edited by hand: totals at the 32-bit limit stay there, and a count that is not
// positive after the game gives no division by zero.
TEST(RecordFinishedGame, EditedRecordsNeitherWrapNorDivideByZero) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    LifetimeRecords r;
    // Adding 300 would pass the limit by 200, so the sum has to be held at the maximum rather than
    // overflow a signed integer.
    r.TotScore = kMax - 100;
    r.GameCnt = kMax;
    r.TotStrike = kMax;
    RecordFinishedGame(r, Final(300, 12, 0));
    EXPECT_EQ(r.TotScore, kMax);
    EXPECT_EQ(r.GameCnt, kMax);
    EXPECT_EQ(r.TotStrike, kMax);
    // Both operands are held at the maximum, so the quotient is exactly 1.
    EXPECT_EQ(r.AverageScore, 1);

    LifetimeRecords broken;
    // Set directly on the struct, since reading would have turned -1 into 1. The finished game
    // raises it to 0, the one divisor that must be caught.
    broken.GameCnt = -1;
    RecordFinishedGame(broken, Final(120, 0, 0));
    EXPECT_EQ(broken.GameCnt, 0);
    EXPECT_EQ(broken.AverageScore, 0);
}

TEST_F(RecordsTest, WritesTheSixInTheirOrder) {
    // The initialiser follows the struct's field order, average and count first, whereas the files
    // are written total first.
    LifetimeRecords r{75, 2, 150, 150, 4, 3};
    ASSERT_TRUE(WriteLifetimeRecords(state, r));
    EXPECT_EQ(files.ValueWrites(), (Writes{{"/TotScore.txt", "150"},
                                           {"/AvScore.txt", "75"},
                                           {"/GameCnt.txt", "2"},
                                           {"/BestScore.txt", "150"},
                                           {"/TotStrike.txt", "4"},
                                           {"/TotSpare.txt", "3"}}));
    // Without a score argument the save leaves the recent scores alone.
    EXPECT_EQ(ReadRecentScores(state), std::vector<std::int32_t>{});
}

TEST_F(RecordsTest, FinishedGameGoesIntoTheHistoryAfterTheRecords) {
    LifetimeRecords r{75, 2, 150, 150, 4, 3};
    // The third argument is the finished game's score; it adds a seventh write, after the six
    // records.
    ASSERT_TRUE(WriteLifetimeRecords(state, r, 150));
    ASSERT_EQ(files.ValueWrites().size(), 7u);
    EXPECT_EQ(files.ValueWrites().back(),
              (std::pair<std::string, std::string>{"/RecentScores.txt", "150\n"}));
    EXPECT_EQ(ReadRecentScores(state), std::vector<std::int32_t>{150});
}

TEST_F(RecordsTest, FailedWriteIsReported) {
    files.failWrites = true;
    EXPECT_FALSE(WriteLifetimeRecords(state, LifetimeRecords{}));
    // Without its journal none is written: a save is whole or not at all.
    EXPECT_TRUE(files.ValueWrites().empty());
    EXPECT_FALSE(ResetRecords(state));
}

TEST_F(RecordsTest, ResetWritesTheDefaultsInOrderAndEmptiesTheHistory) {
    ASSERT_TRUE(AppendRecentScore(state, 180));
    files.files["/A_YouWinPath.txt"] = "3";
    files.writes.clear();
    ASSERT_TRUE(ResetRecords(state));
    EXPECT_EQ(files.ValueWrites(), (Writes{{"/AvScore.txt", "0"},
                                           {"/GameCnt.txt", "1"},
                                           {"/BestScore.txt", "0"},
                                           {"/TotStrike.txt", "0"},
                                           {"/TotSpare.txt", "0"},
                                           {"/TotScore.txt", "0"},
                                           {"/A_YouWinPath.txt", "0"},
                                           {"/A_AIWinPath.txt", "0"},
                                           {"/RecentScores.txt", ""},
                                           {"/History.jsonl", ""},
                                           {"/Practice.jsonl", ""}}));
    EXPECT_EQ(ReadRecentScores(state), std::vector<std::int32_t>{});
}

}  // namespace
}  // namespace vellary::rules
