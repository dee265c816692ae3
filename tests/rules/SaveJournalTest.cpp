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

// A journal that is not whole, names a file that is not the game's, holds more entries than the
// game has files or a value its file could not hold is set aside unapplied, and said so.
TEST_F(SaveJournal, AJournalTheGameDidNotWriteIsSetAsideUnapplied) {
    SavedBatch batch;
    batch.Int(saved::kGameCnt, 7);
    const std::string whole = JournalText(batch);
    EXPECT_TRUE(ReadJournal(whole));
    std::string many = "vellary save journal\n";
    for (int i = 0; i < 100000; ++i)
        many += "/GameCnt.txt 1\n7\n";
    many += "end\n";
    const std::vector<std::string> bad = {
        "",
        whole.substr(0, whole.size() - 1),
        "vellary save journal\n/GameCnt.txt 2\n7\nend\n",
        "vellary save journal\n/GameCnt.txt 1\n7\n",
        "vellary save journal\n/../GameCnt.txt 1\n7\nend\n",
        "vellary save journal\n/a/b.txt 1\n7\nend\n",
        "vellary save journal\nGameCnt.txt 1\n7\nend\n",
        "vellary save journal\n/. 1\n7\nend\n",
        "vellary save journal\n/Other.txt 1\n7\nend\n",
        "vellary save journal\n/GameCnt.txt 99999999\n7\nend\n",
        "vellary save journal\n/GameCnt.txt -1\n7\nend\n",
        "vellary save journal\n/GameCnt.txt 1\nx\nend\n",
        "vellary save journal\n/History.jsonl 4\nnot\nend\n",
        many,
    };
    for (const std::string& text : bad) {
        EXPECT_FALSE(ReadJournal(text)) << text.substr(0, 80);
        files.files = {{"/SaveJournal.txt", text}, {"/GameCnt.txt", "3"}};
        EXPECT_EQ(FinishInterruptedSave(state), JournalAtStart::SetAside);
        EXPECT_EQ(files.files, (std::map<std::string, std::string>{{"/GameCnt.txt", "3"},
                                                                   {"/SaveJournal.bad", text}}));
        EXPECT_EQ(FinishInterruptedSave(state), JournalAtStart::None) << "said once";
    }
    // Values with line ends and the empty value read back exactly.
    SavedBatch odd;
    odd.Text(saved::kRecentScores, "1\n2\n")
        .Text(saved::ScoreCellFile(3), "")
        .Int(saved::kGameCnt, 3);
    EXPECT_EQ(ReadJournal(JournalText(odd)), odd.values());
}

// The writer refuses what the reader would: a name that is not the game's, a value its file
// cannot hold. Such a save writes nothing and says why.
TEST_F(SaveJournal, TheWriterRefusesWhatTheReaderWould) {
    const SavedFile other{"/Other.txt", ValueForm::Integer, "0"};
    const SavedFile bigHistory{"/History.jsonl", ValueForm::Lines, ""};
    std::vector<SavedBatch> refused(3);
    refused[0].Int(saved::kTotScore, 5).Int(other, 1);
    refused[1].Int(saved::kTotScore, 5).Text(saved::kGameCnt, "0");
    refused[2].Int(saved::kTotScore, 5).Text(bigHistory, std::string(kMostSavedBytes + 1, 'x'));
    for (const SavedBatch& batch : refused) {
        EXPECT_EQ(JournalText(batch), "");
        const SaveOutcome outcome = SaveTogether(state, batch);
        EXPECT_TRUE(outcome.failed);
        EXPECT_FALSE(outcome.why.empty());
        EXPECT_TRUE(files.writes.empty());
    }
}

// On a full disk nothing is written when the journal cannot be: a save is whole or not at all,
// and the failure is told.
TEST_F(SaveJournal, WithoutRoomForTheJournalNothingIsWritten) {
    files.files = {{"/GameCnt.txt", "5"}, {"/TotScore.txt", "400"}};
    const auto before = files.files;
    files.failWrites = true;
    SavedBatch batch;
    batch.Int(saved::kGameCnt, 6).Int(saved::kTotScore, 550);
    const SaveOutcome outcome = SaveTogether(state, batch);
    EXPECT_TRUE(outcome.failed);
    EXPECT_TRUE(files.ValueWrites().empty());
    EXPECT_EQ(files.files, before);
}

// A disk that fills up half way through the files keeps the journal: the next start writes
// the rest, and a save in between waits for it rather than writing a journal over it.
TEST_F(SaveJournal, AJournalWrittenButNotAppliedIsAppliedAtTheNextStart) {
    files.files = {{"/GameCnt.txt", "5"}, {"/TotScore.txt", "400"}};
    SavedBatch batch;
    batch.Int(saved::kGameCnt, 6).Int(saved::kTotScore, 550);
    files.writesLeft = 2;  // the journal and the first file
    EXPECT_TRUE(SaveTogether(state, batch).failed);
    files.writesLeft = -1;
    EXPECT_EQ(files.files["/GameCnt.txt"], "6");
    EXPECT_EQ(files.files["/TotScore.txt"], "400");
    EXPECT_EQ(FinishInterruptedSave(state), JournalAtStart::Applied);
    EXPECT_EQ(files.files["/TotScore.txt"], "550");
    EXPECT_FALSE(files.Exists("/SaveJournal.txt"));
}

}  // namespace
}  // namespace vellary::rules
