#include "rules/SaveJournal.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "RecordingFiles.h"
#include "rules/LifetimeRecords.h"
#include "rules/RecentScores.h"
#include "rules/SavedFiles.h"

namespace vellary::rules {
namespace {

using Writes = std::vector<std::pair<std::string, std::string>>;

struct SaveJournal : testing::Test {
    testing_files::RecordingFiles files;
    SavedState state{files, ""};
};

// The journal goes first with every value, then the files in the batch's order, then the
// journal goes.
TEST_F(SaveJournal, JournalFirstThenTheFilesThenNoJournal) {
    SavedBatch batch;
    batch.Int(saved::kTotScore, 264).Text(saved::kRecentScores, "150\n114\n");
    ASSERT_TRUE(WriteTogether(state, batch));
    ASSERT_EQ(files.writes.size(), 3u);
    EXPECT_EQ(files.writes[0].first, "/SaveJournal.txt");
    EXPECT_EQ(ReadJournal(files.writes[0].second), batch.values());
    EXPECT_EQ(files.ValueWrites(), batch.values());
    EXPECT_EQ(files.removes, std::vector<std::string>{"/SaveJournal.txt"});
    EXPECT_FALSE(files.Exists("/SaveJournal.txt"));
}

// A finished game's records, killed after each number of writes in turn: the next start
// finishes the save from the journal, and the count, the total and the history always agree.
TEST_F(SaveJournal, AKillAnywhereInTheRecordsLeavesThemAgreeing) {
    LifetimeRecords before;
    for (int score : {40, 50, 60, 70, 0})
        RecordFinishedGame(before, [&] {
            PlayerScore s;
            s.CurrentScore = score;
            return s;
        }());
    for (int killedAfter = 0; killedAfter <= 9; ++killedAfter) {
        files = {};
        ASSERT_TRUE(WriteLifetimeRecords(state, LifetimeRecords{}));
        std::string history;
        for (int score : {40, 50, 60, 70, 0})
            history += std::to_string(score) + "\n";
        files.files["/RecentScores.txt"] = history;
        ASSERT_TRUE(WriteLifetimeRecords(state, before));

        LifetimeRecords after = before;
        PlayerScore game;
        game.CurrentScore = 44;
        RecordFinishedGame(after, game);
        files.writesLeft = killedAfter;
        WriteLifetimeRecords(state, after, game.CurrentScore);
        files.writesLeft = -1;

        FinishInterruptedSave(state);
        const LifetimeRecords r = ReadLifetimeRecords(state);
        const std::vector<std::int32_t> scores = ReadRecentScores(state);
        EXPECT_EQ(r.GameCnt - 1, static_cast<int>(scores.size())) << "killed after " << killedAfter;
        EXPECT_EQ(r.TotScore, std::accumulate(scores.begin(), scores.end(), 0))
            << "killed after " << killedAfter;
        EXPECT_EQ(r.AverageScore, r.TotScore / r.GameCnt) << "killed after " << killedAfter;
        EXPECT_FALSE(files.Exists("/SaveJournal.txt"));
    }
}

// A journal that is not whole, or that names a file outside the data folder, is removed unread.
TEST_F(SaveJournal, AJournalNotWholeOrNamingAnotherFolderIsDropped) {
    SavedBatch batch;
    batch.Int(saved::kGameCnt, 7);
    const std::string whole = JournalText(batch);
    EXPECT_TRUE(ReadJournal(whole));
    const std::vector<std::string> bad = {
        "",
        whole.substr(0, whole.size() - 1),
        "vellary save journal\n/GameCnt.txt 2\n7\nend\n",
        "vellary save journal\n/GameCnt.txt 1\n7\n",
        "vellary save journal\n/../GameCnt.txt 1\n7\nend\n",
        "vellary save journal\n/a/b.txt 1\n7\nend\n",
        "vellary save journal\nGameCnt.txt 1\n7\nend\n",
        "vellary save journal\n/GameCnt.txt 99999999\n7\nend\n",
        "vellary save journal\n/GameCnt.txt -1\n7\nend\n",
    };
    for (const std::string& text : bad) {
        EXPECT_FALSE(ReadJournal(text)) << text;
        files.files = {{"/SaveJournal.txt", text}, {"/GameCnt.txt", "3"}};
        EXPECT_TRUE(FinishInterruptedSave(state));
        EXPECT_EQ(files.files, (std::map<std::string, std::string>{{"/GameCnt.txt", "3"}}));
    }
    // Values with line ends and the empty value read back exactly.
    SavedBatch odd;
    odd.Text(saved::kRecentScores, "1\n2\n").Text(saved::kInitial2, "").Int(saved::kGameCnt, -3);
    EXPECT_EQ(ReadJournal(JournalText(odd)), odd.values());
}

// On a full disk the files are still written one by one and the failure is reported.
TEST_F(SaveJournal, WithoutRoomForTheJournalTheFilesAreStillTried) {
    files.failWrites = true;
    SavedBatch batch;
    batch.Int(saved::kGameCnt, 2).Int(saved::kTotScore, 150);
    EXPECT_FALSE(WriteTogether(state, batch));
    EXPECT_EQ(files.ValueWrites(), batch.values());
}

}  // namespace
}  // namespace vellary::rules
