#include "rules/PracticeLog.h"

#include <gtest/gtest.h>

#include <string>

#include "RecordingFiles.h"
#include "rules/LifetimeRecords.h"

namespace vellary::rules {
namespace {

struct PracticeLogTest : testing::Test {
    testing_files::RecordingFiles files;
    SavedState state{files, ""};
};

// A try's line reads back as written; a line of any other form is damaged.
TEST(PracticeLine, ReadsItsOwnFormAndNothingElse) {
    const PracticeTry attempt{"2027-01-05", *LeaveOfName("3-6-10"), true};
    const std::string line = PracticeLine(attempt);
    EXPECT_EQ(line, "{\"date\":\"2027-01-05\",\"leave\":\"3-6-10\",\"made\":true}");
    const auto back = ParsePracticeLine(line);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->date, attempt.date);
    EXPECT_EQ(back->leave, attempt.leave);
    EXPECT_TRUE(back->made);
    for (const char* damaged : {
             "",
             "{\"date\":\"2027-13-05\",\"leave\":\"10\",\"made\":true}",   // no such month
             "{\"date\":\"2027-01-05\",\"leave\":\"\",\"made\":true}",     // no pin
             "{\"date\":\"2027-01-05\",\"leave\":\"11\",\"made\":true}",   // no such pin
             "{\"date\":\"2027-01-05\",\"leave\":\"7-7\",\"made\":true}",  // a pin twice
             "{\"date\":\"2027-01-05\",\"leave\":\"7-\",\"made\":true}",
             "{\"date\":\"2027-01-05\",\"leave\":\"10\",\"made\":1}",
             "{\"date\":\"2027-01-05\",\"leave\":\"10\",\"made\":true} x",
         })
        EXPECT_FALSE(ParsePracticeLine(damaged)) << damaged;
}

// The tally counts one leave's tries across the log; a damaged line counts for none.
TEST(PracticeLine, TheTallyCountsOneLeavesTries) {
    const PracticeLog log = ParsePracticeLog(
        "{\"date\":\"2027-01-04\",\"leave\":\"10\",\"made\":true}\n"
        "{\"date\":\"2027-01-04\",\"leave\":\"7-10\",\"made\":true}\n"
        "garbage\n"
        "\n"
        "{\"date\":\"2027-01-05\",\"leave\":\"10\",\"made\":false}\r\n"
        "{\"date\":\"2027-01-05\",\"leave\":\"10\",\"made\":true}\n");
    EXPECT_EQ(log.damaged, 1);
    const Conversion ten = TallyOf(log, *LeaveOfName("10"));
    EXPECT_EQ(ten.made, 2);
    EXPECT_EQ(ten.chances, 3);
    EXPECT_EQ(TallyOf(log, *LeaveOfName("7")).chances, 0);
}

// A try is added through the save journal; a log it cannot read is not written over.
TEST_F(PracticeLogTest, ATryIsAddedToALogItCouldRead) {
    ASSERT_TRUE(AddPracticeTry(state, {"2027-01-05", *LeaveOfName("10"), false}).Whole());
    ASSERT_TRUE(AddPracticeTry(state, {"2027-01-05", *LeaveOfName("7"), true}).Whole());
    EXPECT_EQ(files.files["/Practice.jsonl"],
              "{\"date\":\"2027-01-05\",\"leave\":\"10\",\"made\":false}\n"
              "{\"date\":\"2027-01-05\",\"leave\":\"7\",\"made\":true}\n");
    files.files["/Practice.jsonl"] += "edited by hand\n";
    const std::string before = files.files["/Practice.jsonl"];
    const SaveOutcome refused = AddPracticeTry(state, {"2027-01-05", *LeaveOfName("10"), true});
    EXPECT_TRUE(refused.failed);
    EXPECT_NE(refused.why.find("/Practice.jsonl"), std::string::npos);
    EXPECT_EQ(files.files["/Practice.jsonl"], before);
}

// The records reset empties the log with the records; a log it cannot read is set aside first.
TEST_F(PracticeLogTest, TheRecordsResetEmptiesIt) {
    for (const std::string& log :
         {std::string("{\"date\":\"2027-01-05\",\"leave\":\"10\",\"made\":true}\n"),
          std::string("not a try\n")}) {
        files.files.clear();
        files.files["/Practice.jsonl"] = log;
        ASSERT_TRUE(ResetRecords(state));
        EXPECT_EQ(files.files["/Practice.jsonl"], "");
        EXPECT_EQ(files.files.count("/Practice.jsonl.damaged"), log == "not a try\n" ? 1u : 0u);
    }
}

}  // namespace
}  // namespace vellary::rules
