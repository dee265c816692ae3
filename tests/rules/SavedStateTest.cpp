#include "rules/SavedState.h"

#include <gtest/gtest.h>

#include "TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/DiskFiles.h"
#include "rules/SavedFiles.h"

namespace vellary::rules {
namespace {

namespace fs = std::filesystem;

// A store over real files in a fresh temporary data directory.
class SavedStateTest : public testing::Test {
  protected:
    void Put(const std::string& name, const std::string& content) const {
        std::ofstream(dir + name, std::ios::binary) << content;
    }
    std::string Content(const std::string& name) const {
        std::ifstream in(dir + name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool OnDisk(const std::string& name) const { return fs::exists(dir + name); }

    testsupport::TempDir temp{"saved"};
    std::string dir = temp.Path();
    host::DiskFiles disk;
    SavedState Store() { return SavedState(disk, dir); }
};

TEST_F(SavedStateTest, PathIsDirectoryThenName) {
    EXPECT_EQ(SavedState(disk, "/data/app").PathOf("/AvScore.txt"), "/data/app/AvScore.txt");
    // Nothing is joined: a directory given with a trailing slash keeps both.
    EXPECT_EQ(SavedState(disk, "/data/app/").PathOf("/Score0.txt"), "/data/app//Score0.txt");

    SavedState s = Store();
    ASSERT_TRUE(s.WriteInt(saved::kBestScore, 300));
    EXPECT_EQ(Content("/BestScore.txt"), "300");
}

TEST_F(SavedStateTest, CreateIfMissingLeavesAnExistingFileAlone) {
    SavedState s = Store();
    Put("/GameRound.txt", "7");
    Put("/Strike.txt", "garbage");
    EXPECT_TRUE(s.CreateIfMissing(saved::kGameRound));
    EXPECT_TRUE(s.CreateIfMissing(saved::kStrike));
    EXPECT_EQ(Content("/GameRound.txt"), "7");
    EXPECT_EQ(Content("/Strike.txt"), "garbage");

    EXPECT_TRUE(s.CreateIfMissing(saved::kBackCnt));
    EXPECT_TRUE(s.CreateIfMissing(saved::ScoreCellFile(4)));
    EXPECT_EQ(Content("/BackCnt.txt"), "0");
    EXPECT_TRUE(OnDisk("/Score4.txt"));
    EXPECT_EQ(Content("/Score4.txt"), "");
}

// A lifetime record that is missing reads as its default and is not created by the read.
TEST_F(SavedStateTest, ReadWithDefaultCreatesNothing) {
    SavedState s = Store();
    EXPECT_EQ(s.ReadInt(saved::kGameCnt), 1);
    EXPECT_EQ(s.ReadInt(saved::kAvScore), 0);
    EXPECT_TRUE(s.ReadFlag(saved::PinFile(3, saved::kAIPinPrefix)));
    EXPECT_EQ(s.ReadMark(saved::ScoreCellFile(20)), "");
    EXPECT_FALSE(s.Exists(saved::kGameCnt));
    EXPECT_TRUE(fs::is_empty(dir));
}

// What each file reads as for a given content. Flags read "true"/"false", integers in decimal.
struct ReadCase {
    SavedFile file;
    std::string content;
    std::string reads;
};

std::string ReadAsText(const SavedState& s, const SavedFile& file) {
    switch (file.form) {
        case ValueForm::Integer:
            return std::to_string(s.ReadInt(file));
        case ValueForm::Flag:
            return s.ReadFlag(file) ? "true" : "false";
        case ValueForm::Mark:
            return s.ReadMark(file);
        case ValueForm::Scores:
        case ValueForm::Lines:
            break;
    }
    return "?";
}

// Integers read as the standard decimal parse reads them, so a record edited by hand keeps its
// value; anything else reads as the file's default. "/GameCnt.txt" defaults to 1 and a pin file
// to standing, so a damaged file shows its default rather than a zero that could come from
// anywhere.
const std::vector<ReadCase> kReadCases = {
    {saved::kTotScore, "42", "42"},
    {saved::kTotScore, "0", "0"},
    {saved::kTotScore, "-7", "-7"},
    {saved::kTotScore, "2147483647", "2147483647"},
    {saved::kTotScore, "-2147483648", "-2147483648"},
    {saved::kTotScore, " 5", "5"},
    {saved::kTotScore, "5 ", "5"},
    {saved::kTotScore, "5\n", "5"},
    {saved::kTotScore, "\r\n\t 42\r\n", "42"},
    {saved::kTotScore, "+5", "5"},
    {saved::kTotScore, "007", "7"},
    {saved::kTotScore, "-0", "0"},
    {saved::kTotScore, "-007", "-7"},
    {saved::kTotScore, "0000000000002147483647", "2147483647"},
    {saved::kGameCnt, "", "1"},
    {saved::kGameCnt, " \n", "1"},
    {saved::kGameCnt, "abc", "1"},
    {saved::kGameCnt, "-", "1"},
    {saved::kGameCnt, "+", "1"},
    {saved::kGameCnt, "+-5", "1"},
    {saved::kGameCnt, "- 5", "1"},
    {saved::kGameCnt, "5 5", "1"},
    {saved::kGameCnt, "2147483648", "1"},
    {saved::kGameCnt, "-2147483649", "1"},
    {saved::kGameCnt, "99999999999999999999", "1"},
    {saved::kGameCnt, "1.5", "1"},
    {saved::kGameCnt, "0x10", "1"},
    {saved::kGameCnt, "X", "1"},
    {saved::kGameCnt, std::string("5\0", 2), "1"},
    // The game count is never below one: 0 or a negative count is damaged.
    {saved::kGameCnt, "42", "42"},
    {saved::kGameCnt, "1", "1"},
    {saved::kGameCnt, "0", "1"},
    {saved::kGameCnt, "-7", "1"},
    {saved::kGameCnt, "-2147483648", "1"},
    {saved::kGameRound, "junk", "0"},
    {saved::kStrikeBefore, "1", "true"},
    {saved::kStrikeBefore, "0", "false"},
    {saved::kStrikeBefore, "2", "false"},
    {saved::kStrikeBefore, "-1", "false"},
    {saved::kStrikeBefore, "1\n", "true"},
    {saved::kStrikeBefore, " 01 ", "true"},
    {saved::kStrikeBefore, "true", "false"},
    {saved::PinFile(0), "0", "false"},
    {saved::PinFile(0), "1", "true"},
    {saved::PinFile(0), "2", "false"},
    {saved::PinFile(0), "0\n", "false"},
    {saved::PinFile(9, saved::kDualPinPrefix), "", "true"},
    {saved::PinFile(9, saved::kDualPinPrefix), "down", "true"},
    {saved::ScoreCellFile(0), "X", "X"},
    {saved::ScoreCellFile(0), "/", "/"},
    {saved::ScoreCellFile(0), "0", "0"},
    {saved::ScoreCellFile(0), "9", "9"},
    {saved::ScoreCellFile(0), "", ""},
    {saved::ScoreCellFile(0), "11", ""},
    {saved::ScoreCellFile(0), "10", ""},
    {saved::ScoreCellFile(0), "x", ""},
    {saved::ScoreCellFile(0), "X ", ""},
    {saved::ScoreCellFile(0), "-", ""},
};

TEST_F(SavedStateTest, ContentsReadAsValueOrDefault) {
    SavedState s = Store();
    for (const ReadCase& c : kReadCases) {
        Put(c.file.name, c.content);
        EXPECT_EQ(ReadAsText(s, c.file), c.reads)
            << c.file.name << " holding \"" << c.content << "\"";
    }
}

// A pin file is read as the integer it holds: the rack hides a pin only for 0.
TEST_F(SavedStateTest, FlagFileReadsAsItsInteger) {
    SavedState s = Store();
    Put("/A_Pin2.txt", "2");
    EXPECT_EQ(s.ReadInt(saved::PinFile(2, saved::kAIPinPrefix)), 2);
    Put("/A_Pin2.txt", "??");
    EXPECT_EQ(s.ReadInt(saved::PinFile(2, saved::kAIPinPrefix)), 1);
}

TEST_F(SavedStateTest, WritesTheExactText) {
    SavedState s = Store();
    ASSERT_TRUE(s.WriteInt(saved::kCurrentScore, -7));
    EXPECT_EQ(Content("/CurrentScore.txt"), "-7");
    ASSERT_TRUE(s.WriteInt(saved::kTotScore, -2147483647 - 1));
    EXPECT_EQ(Content("/TotScore.txt"), "-2147483648");
    ASSERT_TRUE(s.WriteFlag(saved::kSpareBefore, true));
    EXPECT_EQ(Content("/SpareBefore.txt"), "1");
    ASSERT_TRUE(s.WriteFlag(saved::PinFile(5), false));
    EXPECT_EQ(Content("/Pin5.txt"), "0");
    ASSERT_TRUE(s.WriteMark(saved::ScoreCellFile(19), "/"));
    EXPECT_EQ(Content("/Score19.txt"), "/");
    ASSERT_TRUE(s.WriteText(saved::kInitial2, "0"));
    EXPECT_EQ(Content("/Initial2.txt"), "0");
    ASSERT_TRUE(s.WriteDefault(saved::kGameCnt));
    EXPECT_EQ(Content("/GameCnt.txt"), "1");

    EXPECT_EQ(s.ReadInt(saved::kCurrentScore), -7);
    EXPECT_TRUE(s.ReadFlag(saved::kSpareBefore));
    EXPECT_EQ(s.ReadMark(saved::ScoreCellFile(19)), "/");
}

// A mark that is not one of the sheet's marks is refused and the cell keeps what it had.
TEST_F(SavedStateTest, BadMarkIsNotWritten) {
    SavedState s = Store();
    ASSERT_TRUE(s.WriteMark(saved::ScoreCellFile(3), "X"));
    EXPECT_FALSE(s.WriteMark(saved::ScoreCellFile(3), "10"));
    EXPECT_EQ(Content("/Score3.txt"), "X");
}

TEST_F(SavedStateTest, InterruptedWriteLeavesTheOldValueReadable) {
    SavedState s = Store();
    ASSERT_TRUE(s.WriteInt(saved::kGameRound, 4));
    disk.beforeRename = [](const std::string&) { return false; };
    EXPECT_FALSE(s.WriteInt(saved::kGameRound, 9));
    EXPECT_FALSE(s.WriteFlag(saved::kInitial, true));
    EXPECT_EQ(s.ReadInt(saved::kGameRound), 4);
    EXPECT_FALSE(s.Exists(saved::kInitial));
}

TEST(SavedFilesTable, NamesAndDefaults) {
    std::vector<SavedFile> all;
    for (const SavedFile* f : saved::kSinglePlayStateFiles)
        all.push_back(*f);
    for (const SavedFile* f : saved::kRecordsResetOrder)
        all.push_back(*f);
    for (int k = 0; k < saved::kScoreCells; ++k)
        all.push_back(saved::ScoreCellFile(k));
    for (int k = 0; k < saved::kPins; ++k)
        all.push_back(saved::PinFile(k));

    std::set<std::string> names;
    for (const SavedFile& f : all) {
        EXPECT_EQ(f.name.front(), '/') << f.name;
        EXPECT_TRUE(names.insert(f.name).second) << "twice: " << f.name;
        // Every default is itself a value of the file's form.
        const bool valid = f.form == ValueForm::Mark ? IsSavedMark(f.defaultText)
                                                     : ParseSavedInt(f.defaultText).has_value();
        EXPECT_TRUE(valid) << f.name;
        if (f.form != ValueForm::Mark) {
            EXPECT_GE(ParseSavedInt(f.defaultText).value_or(f.least), f.least) << f.name;
        }
    }
    EXPECT_EQ(saved::ScoreCellFile(0).name, "/Score0.txt");
    EXPECT_EQ(saved::ScoreCellFile(20).name, "/Score20.txt");
    EXPECT_EQ(saved::ScoreCellFile(7, saved::kAIScorePrefix2).name, "/A2_Score7.txt");
    EXPECT_EQ(saved::PinFile(9, saved::kAIPinPrefix).name, "/A_Pin9.txt");
    EXPECT_EQ(saved::PinFile(0, saved::kDualPinPrefix).name, "/D_Pin0.txt");

    // The six single-player records are all among the records the reset puts back.
    for (const SavedFile* f : saved::kSinglePlayRecordsWriteOrder) {
        EXPECT_NE(std::find(saved::kRecordsResetOrder.begin(), saved::kRecordsResetOrder.end(), f),
                  saved::kRecordsResetOrder.end())
            << f->name;
    }
}

}  // namespace
}  // namespace vellary::rules
