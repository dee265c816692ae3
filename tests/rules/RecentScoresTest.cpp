#include "rules/RecentScores.h"

#include <gtest/gtest.h>

#include "TempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/DiskFiles.h"
#include "rules/SavedFiles.h"

namespace vellary::rules {
namespace {

namespace fs = std::filesystem;

class RecentScoresTest : public testing::Test {
  protected:
    void Put(const std::string& content) const {
        std::ofstream(dir + "/RecentScores.txt", std::ios::binary) << content;
    }
    std::string Content() const {
        std::ifstream in(dir + "/RecentScores.txt", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    testsupport::TempDir temp{"recent"};
    std::string dir = temp.Path();
    host::DiskFiles disk;
    SavedState state{disk, dir};
};

using Scores = std::vector<std::int32_t>;

TEST_F(RecentScoresTest, FirstGameStartsTheFile) {
    EXPECT_EQ(ReadRecentScores(state), Scores{});
    EXPECT_TRUE(fs::is_empty(dir));  // reading creates nothing

    ASSERT_TRUE(AppendRecentScore(state, 150));
    ASSERT_TRUE(AppendRecentScore(state, 0));
    ASSERT_TRUE(AppendRecentScore(state, 300));
    EXPECT_EQ(Content(), "150\n0\n300\n");
    EXPECT_EQ(ReadRecentScores(state), (Scores{150, 0, 300}));
    // The history is a file of its own: no lifetime record is written by it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Lines that are not a final score are skipped on reading and not written back by the next
// game; the good ones keep their order.
TEST_F(RecentScoresTest, DamagedLinesAreSkipped) {
    Put("120\nabc\n\n-5\n301\n99999999999\n1.5\n87");
    EXPECT_EQ(ReadRecentScores(state), (Scores{120, 87}));
    ASSERT_TRUE(AppendRecentScore(state, 200));
    EXPECT_EQ(Content(), "120\n87\n200\n");
}

TEST_F(RecentScoresTest, TwentyFirstGameDropsTheOldest) {
    for (int game = 1; game <= kRecentGames; ++game)
        ASSERT_TRUE(AppendRecentScore(state, game));
    Scores twenty(kRecentGames);
    for (int i = 0; i < kRecentGames; ++i)
        twenty[i] = i + 1;
    EXPECT_EQ(ReadRecentScores(state), twenty);

    ASSERT_TRUE(AppendRecentScore(state, 250));
    Scores expected(twenty.begin() + 1, twenty.end());
    expected.push_back(250);
    EXPECT_EQ(ReadRecentScores(state), expected);
    const std::string text = Content();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kRecentGames);
}

TEST_F(RecentScoresTest, ResetEmptiesTheHistory) {
    ASSERT_TRUE(AppendRecentScore(state, 99));
    ASSERT_TRUE(ClearRecentScores(state));
    EXPECT_EQ(ReadRecentScores(state), Scores{});
    ASSERT_TRUE(AppendRecentScore(state, 42));
    EXPECT_EQ(ReadRecentScores(state), Scores{42});
}

// A score no game can end with, or a write that does not reach the disk, leaves the history as
// it was and says so.
TEST_F(RecentScoresTest, RefusedAppendKeepsTheHistory) {
    ASSERT_TRUE(AppendRecentScore(state, 180));
    EXPECT_FALSE(AppendRecentScore(state, 301));
    EXPECT_FALSE(AppendRecentScore(state, -1));
    disk.beforeRename = [](const std::string&) { return false; };
    EXPECT_FALSE(AppendRecentScore(state, 190));
    EXPECT_EQ(Content(), "180\n");
}

}  // namespace
}  // namespace vellary::rules
