// A finished game's save on a data folder where one record cannot be read, and on a disk that
// fills up half way: real files in a folder of the test's own.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "HistoryFixture.h"
#include "TempDir.h"
#include "host/core/DiskFiles.h"
#include "rules/GameFiles.h"
#include "rules/History.h"
#include "rules/RecordsRepair.h"
#include "rules/SaveJournal.h"
#include "rules/SavedFiles.h"

namespace vellary::rules {
namespace {

namespace fs = std::filesystem;

const std::string kGame =
    R"({"date":"2026-12-24","mode":"SinglePlay","score":90,"rolls":[9,0,9,0,9,0,9,0,9,0,9,0,9,0,9,0,9,0,9,0],"leaves":[null,null,null,null,null,null,null,null,null,null]})";

// Every record of a player with two games, and the history that holds them.
const std::map<std::string, std::string> kRecords = {
    {"/AvScore.txt", "60"},
    {"/GameCnt.txt", "3"},
    {"/TotScore.txt", "180"},
    {"/BestScore.txt", "90"},
    {"/TotStrike.txt", "0"},
    {"/TotSpare.txt", "0"},
    {"/A_YouWinPath.txt", "4"},
    {"/A_AIWinPath.txt", "2"},
    {"/RecentScores.txt", "90\n90\n"},
    {"/History.jsonl", kGame + "\n" + kGame + "\n"},
};

std::string Bytes(const std::string& path) {
    std::error_code ec;
    if (fs::is_symlink(path, ec)) return "link:" + fs::read_symlink(path, ec).string();
    if (fs::is_directory(path, ec)) return "folder";
    if (fs::is_fifo(path, ec)) return "fifo";
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What lies under each record's name, however it is made.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
    std::map<std::string, std::string> out;
    for (const std::string_view name : RecordFileNames())
        out[std::string(name)] = Bytes(dir + std::string(name));
    return out;
}

// The save of a finished game that touches every record: the six single-player records, a
// win, the recent games, the history; and the cleared saved game beside them.
SavedBatch FinishedSave(const SavedState& state) {
    SavedBatch batch;
    batch.Int(saved::kTotScore, 250).Int(saved::kAvScore, 62).Int(saved::kGameCnt, 4);
    batch.Int(saved::kBestScore, 90).Int(saved::kTotStrike, 1).Int(saved::kTotSpare, 0);
    batch.Int(saved::kYouWin, 5).Int(saved::kAIWin, 2);
    batch.Text(saved::kRecentScores, "90\n90\n70\n");
    AddToHistory(batch, state, *ParseHistoryLine(kGame));
    batch.Text(saved::kInitial, "0");
    return batch;
}

struct Damage {
    const char* kind;
    void (*make)(const std::string& path);
};

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

const Damage kDamages[] = {
    {"empty", [](const std::string& p) { Write(p, ""); }},
    {"garbage", [](const std::string& p) { Write(p, "1x\n{not a line"); }},
    {"binary", [](const std::string& p) { Write(p, std::string("\x00\xff\x01\x7f", 4)); }},
    {"huge", [](const std::string& p) { Write(p, std::string(kMostSavedBytes + 10, '7')); }},
    {"unreadable",
     [](const std::string& p) {
         Write(p, "5");
         ::chmod(p.c_str(), 0);
     }},
    {"folder", [](const std::string& p) { fs::create_directory(p); }},
    {"fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
    {"loop", [](const std::string& p) { fs::create_symlink(fs::path(p).filename(), p); }},
};

// Every record and the history, each damaged every way in turn, then a game finishes: the
// damaged file keeps its bytes, no record is written from it, the rest of the save is made,
// and the save says which file it left alone.
TEST(DamagedRecords, AFileThatCannotBeReadIsNeverWrittenOver) {
    for (const Damage& damage : kDamages) {
        for (const std::string_view record : RecordFileNames()) {
            const std::string name(record);
            const std::string shown = name + " " + damage.kind;
            // An empty history or list of recent games is one with no game in it.
            if (std::string_view(damage.kind) == "empty" &&
                (name == kHistoryFile.name || name == saved::kRecentScores.name))
                continue;
            const testsupport::TempDir dir("damaged");
            for (const auto& [file, bytes] : kRecords)
                Write(dir.Path() + file, bytes);
            fs::remove(dir.Path() + name);
            damage.make(dir.Path() + name);
            if (std::string_view(damage.kind) == "unreadable" && ::geteuid() == 0) continue;
            const auto before = Snapshot(dir.Path());

            host::DiskFiles files;
            SavedState state(files, dir.Path());
            ASSERT_EQ(
                state.Condition(SavedFile{name, ValueForm::Lines, ""}) == FileCondition::Missing,
                false)
                << shown;
            EXPECT_EQ(UnreadRecords(state), std::vector<std::string>{name}) << shown;
            const SaveOutcome outcome = SaveTogether(state, FinishedSave(state));
            EXPECT_FALSE(outcome.failed) << shown << ": " << outcome.why;
            EXPECT_EQ(outcome.unread, std::vector<std::string>{name}) << shown;
            EXPECT_EQ(Snapshot(dir.Path()), before) << shown;
            EXPECT_EQ(Bytes(dir / "Initial.txt"), "0") << shown << ": the rest is saved";
            EXPECT_FALSE(fs::exists(dir / "SaveJournal.txt")) << shown;
            ::chmod((dir.Path() + name).c_str(), 0600);
        }
    }
}

// A history with one line the game cannot read is damaged too: its good lines are not
// rewritten without it.
TEST(DamagedRecords, AHistoryWithALineItCannotReadIsLeftWhole) {
    const testsupport::TempDir dir("history");
    for (const auto& [file, bytes] : kRecords)
        Write(dir.Path() + file, bytes);
    for (const std::string& bad : std::vector<std::string>{
             R"({"date":"2026-13-01","mode":"SinglePlay","score":0,"rolls":[],"leaves":[]})",
             R"({"date":")" + std::string(3000, '9') + R"(","mode":"SinglePlay"})",
             kGame.substr(0, 30)}) {
        const std::string text = kGame + "\n" + bad + "\n";
        Write(dir / "History.jsonl", text);
        host::DiskFiles files;
        SavedState state(files, dir.Path());
        EXPECT_EQ(ReadHistory(state).damaged, 1);
        const SaveOutcome outcome = SaveTogether(state, FinishedSave(state));
        EXPECT_EQ(outcome.unread, std::vector<std::string>{"/History.jsonl"});
        EXPECT_EQ(Bytes(dir / "History.jsonl"), text);
        EXPECT_EQ(Bytes(dir / "GameCnt.txt"), "3");
    }
}

// A disk that fills up at every write of a save in turn: the save says it failed, and after
// the next start the records hold either the whole old set or the whole new one.
TEST(DamagedRecords, AFullDiskLeavesTheOldSetOrTheNewNeverAMix) {
    std::map<std::string, std::string> after;
    for (int room = 0;; ++room) {
        const testsupport::TempDir dir("full");
        for (const auto& [file, bytes] : kRecords)
            Write(dir.Path() + file, bytes);
        host::DiskFiles files;
        SavedState state(files, dir.Path());
        const SavedBatch batch = FinishedSave(state);
        int left = room;
        files.fault = [&left](const std::string&) { return left-- > 0 ? 0 : ENOSPC; };
        const SaveOutcome outcome = SaveTogether(state, batch);
        files.fault = nullptr;
        if (!outcome.failed) {
            EXPECT_EQ(Snapshot(dir.Path()), after) << "the whole save, with room for it all";
            break;
        }
        EXPECT_NE(outcome.why.find("No space left on device"), std::string::npos) << outcome.why;
        FinishInterruptedSave(state);
        const auto now = Snapshot(dir.Path());
        if (room == 0) {
            EXPECT_EQ(now, kRecords) << "nothing written without the journal";
            // The whole new set, for the cases that follow.
            SavedState fresh(files, dir.Path());
            ASSERT_TRUE(SaveTogether(fresh, batch).Whole());
            after = Snapshot(dir.Path());
        } else {
            EXPECT_EQ(now, after) << "room for " << room << " writes, finished at the start";
        }
        ASSERT_LT(room, 40);
    }
}

// The repair stopped at each of its writes in turn, as a kill or a full disk would, then the
// next start: the damaged count is still where it was, or whole beside its rebuilt value; never
// gone with the other records counting games it no longer does.
TEST(DamagedRecords, ARepairStoppedAtAnyWriteKeepsTheDamagedBytesAndFinishesAtTheStart) {
    auto damaged = kRecords;
    damaged["/GameCnt.txt"] = "1x";
    for (int room = 0;; ++room) {
        const testsupport::TempDir dir("stopped");
        for (const auto& [file, bytes] : damaged)
            Write(dir.Path() + file, bytes);
        host::DiskFiles files;
        SavedState state(files, dir.Path());
        int left = room;
        files.fault = [&left](const std::string&) { return left-- > 0 ? 0 : EIO; };
        const bool whole = RepairRecords(state).outcome.Whole();
        files.fault = nullptr;
        FinishInterruptedSave(state);
        const std::string count = Bytes(dir.Path() + "/GameCnt.txt");
        const std::string aside = Bytes(dir.Path() + "/GameCnt.txt.damaged");
        if (count == "1x") {
            EXPECT_EQ(aside, "") << "room for " << room << " writes: kept, and set aside too";
            EXPECT_EQ(Snapshot(dir.Path()), damaged) << "room for " << room << " writes";
        } else {
            EXPECT_EQ(aside, "1x") << "room for " << room << " writes";
            EXPECT_EQ(Snapshot(dir.Path()), kRecords) << "room for " << room << " writes";
        }
        if (whole) break;
        ASSERT_LT(room, 40);
    }
}

// The repair, asked for on the records screen: a record the history holds every game of is
// rebuilt from it; any other is set aside with its bytes and starts afresh.
TEST(DamagedRecords, TheRepairRebuildsFromAWholeHistoryElseSetsTheFileAside) {
    using namespace testing_history;
    const std::string history = Lines({Perfect(), CleanSpares()});
    const std::map<std::string, std::string> records = {
        {"/AvScore.txt", "163"},     {"/GameCnt.txt", "3"},     {"/TotScore.txt", "490"},
        {"/BestScore.txt", "300"},   {"/TotStrike.txt", "12"},  {"/TotSpare.txt", "10"},
        {"/A_YouWinPath.txt", "4"},  {"/A_AIWinPath.txt", "2"}, {"/RecentScores.txt", "300\n190\n"},
        {"/History.jsonl", history},
    };
    struct Case {
        const char* what;
        std::map<std::string, std::string> damage;  // over the whole records above
        std::string name;                           // the damaged file
        std::string after;                          // what it holds after the repair
        bool rebuilt;
    } cases[] = {
        {"count", {{"/GameCnt.txt", "1x"}}, "/GameCnt.txt", "3", true},
        {"strikes", {{"/TotStrike.txt", "\x01\x02"}}, "/TotStrike.txt", "12", true},
        {"recent", {{"/RecentScores.txt", "abc"}}, "/RecentScores.txt", "300\n190\n", true},
        {"count, the history short of a game",
         {{"/GameCnt.txt", "1x"}, {"/TotScore.txt", "590"}},
         "/GameCnt.txt",
         "1",
         false},
        {"win", {{"/A_YouWinPath.txt", "many"}}, "/A_YouWinPath.txt", "0", false},
        {"history", {{"/History.jsonl", history + "{broken\n"}}, "/History.jsonl", history, false},
    };
    for (const Case& c : cases) {
        const testsupport::TempDir dir("repair");
        auto files = records;
        for (const auto& [name, bytes] : c.damage)
            files[name] = bytes;
        for (const auto& [name, bytes] : files)
            Write(dir.Path() + name, bytes);
        host::DiskFiles disk;
        SavedState state(disk, dir.Path());
        const RepairedRecords repaired = RepairRecords(state);
        EXPECT_TRUE(repaired.outcome.Whole()) << c.what << ": " << repaired.outcome.why;
        EXPECT_EQ(Bytes(dir.Path() + c.name), c.after) << c.what;
        EXPECT_EQ(Bytes(dir.Path() + c.name + ".damaged"), files[c.name]) << c.what << ": kept";
        EXPECT_EQ(repaired.rebuilt,
                  c.rebuilt ? std::vector<std::string>{c.name} : std::vector<std::string>{})
            << c.what;
        EXPECT_EQ(repaired.setAside, c.rebuilt ? std::vector<std::string>{}
                                               : std::vector<std::string>{c.name + ".damaged"})
            << c.what;
        EXPECT_TRUE(UnreadRecords(state).empty()) << c.what;
        // Repaired once; a second repair has nothing to do and sets nothing else aside.
        EXPECT_TRUE(RepairRecords(state).setAside.empty()) << c.what;
    }
}

}  // namespace
}  // namespace vellary::rules
