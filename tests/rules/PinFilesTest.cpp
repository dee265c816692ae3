#include "rules/PinFiles.h"

#include <gtest/gtest.h>

#include <string>

#include "RecordingFiles.h"

namespace vellary::rules {
namespace {

struct PinFiles : testing::Test {
    testing_files::RecordingFiles files;
    // Built from files, which must stay declared first because members initialise in declaration
    // order.
    SavedState state{files, ""};
};

TEST_F(PinFiles, MissingOrDamagedFilesLeaveThePinStanding) {
    files.files["/Pin0.txt"] = "0";
    files.files["/Pin1.txt"] = "zero";
    files.files["/Pin2.txt"] = "";
    files.files["/Pin3.txt"] = "1";
    // Pins 4 to 9 have no file at all, so they take the same default as "zero" and the empty text.
    EXPECT_EQ(ReadPinFiles(state, "/Pin"),
              (Leave{false, true, true, true, true, true, true, true, true, true}));
}

TEST_F(PinFiles, EachScreenWritesItsOwnFilesAndReadsThemBack) {
    const Leave rack{true, false, true, true, false, true, true, true, true, false};
    for (const std::string prefix : {"/Pin", "/A_Pin", "/D_Pin"}) {
        EXPECT_TRUE(WritePinFiles(state, prefix, rack)) << prefix;
        EXPECT_EQ(files.files[prefix + "1.txt"], "0") << prefix;
        EXPECT_EQ(files.files[prefix + "9.txt"], "0") << prefix;
        EXPECT_EQ(files.files[prefix + "0.txt"], "1") << prefix;
        EXPECT_EQ(ReadPinFiles(state, prefix), rack) << prefix;
    }
}

}  // namespace
}  // namespace vellary::rules
