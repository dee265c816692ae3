// The roll viewer keeps what it writes to itself: its pin files stay in memory, so two viewers
// never share a folder and nothing in the shared temporary folder is touched.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "RunCommand.h"
#include "TempDir.h"

namespace vellary::app {
namespace {

namespace fs = std::filesystem;

// The viewer opens a window: its tests run it under xvfb-run.
class ViewCommand : public testing::Test {
  protected:
    void SetUp() override {
        if (!testsupport::HasXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
    }
};

TEST_F(ViewCommand, LeavesTheTemporaryFolderAsItFoundIt) {
    const testsupport::TempDir temp("view");
    // What another viewer (or another user) has in the shared folder under the old fixed name.
    fs::create_directories(temp / "tmp/vellary-view");
    std::ofstream(temp / "tmp/vellary-view/Pin0.txt") << "theirs";
    const auto run = testsupport::RunCommand(
        "TMPDIR=" + (temp / "tmp") +
        " SDL_AUDIODRIVER=dummy xvfb-run -a -s \"-screen 0 720x1280x24\" " VELLARY_BINARY
        " view --at 0 --screenshot " +
        (temp / "shot.png"));
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(fs::exists(temp / "shot.png"));
    std::ifstream in(temp / "tmp/vellary-view/Pin0.txt");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "theirs");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(temp / "tmp"))
        ++entries;
    EXPECT_EQ(entries, 1) << "the viewer left nothing of its own";
}

// The drawing benchmark of the replay alone over its first frames: its report.
testsupport::CommandResult BenchReplay(const testsupport::TempDir& temp, int frames,
                                       const char* direction = "0.46") {
    return testsupport::RunCommand(
        "TMPDIR=" + temp.Path() +
        " SDL_AUDIODRIVER=dummy xvfb-run -a -s \"-screen 0 720x1280x24\" " VELLARY_BINARY
        " view --replay --spin 0.5 --direction " +
        std::string(direction) + " --power 0.8 --bench-frames " + std::to_string(frames) +
        " --hidden");
}

// The number the report gives just before `label` ("N small"), or after it
// ("camera home   N frames"); -1 when the report has no such line.
int Reported(const std::string& report, const std::string& label, bool before) {
    const std::size_t at = report.find(before ? " " + label : "\n" + label + " ");
    if (at == std::string::npos) return -1;
    if (!before) return std::atoi(report.c_str() + at + 1 + label.size());
    std::size_t start = at;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(report[start - 1])))
        --start;
    return std::atoi(report.c_str() + start);
}

// The drawing benchmark times the replay as the play screens show it: its pin cam's frames are
// told apart from the camera at home.
TEST_F(ViewCommand, TheBenchmarkTimesTheReplaysPinCam) {
    const testsupport::TempDir temp("view-bench");
    const auto run = BenchReplay(temp, 120);
    ASSERT_EQ(run.code, 0) << run.err;
    const int home = Reported(run.out, "camera home", false);
    const int pinCam = Reported(run.out, "pin cam", false);
    EXPECT_GT(home, 0) << run.out;
    EXPECT_GT(pinCam, 0) << run.out;
    EXPECT_EQ(home + pinCam, 120) << run.out;
}

// The replay's cut to its pin cam is drawn as a standing picture, at full size, never as the
// running camera's small one: a cut drawn small would be drawn whole once more in the frame
// after it, when the camera stands.
TEST_F(ViewCommand, TheReplaysCutToItsPinCamIsDrawnAtFullSize) {
    const testsupport::TempDir temp("view-cut");
    // The frames before the cut: the replay's camera at home.
    const auto first = BenchReplay(temp, 200);
    ASSERT_EQ(first.code, 0) << first.err;
    const int home = Reported(first.out, "camera home", false);
    ASSERT_GT(home, 0) << first.out;
    // Up to the cut and the cut itself.
    const auto run = BenchReplay(temp, home + 1);
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(Reported(run.out, "pin cam", false), 1) << run.out;
    EXPECT_EQ(Reported(run.out, "small,", true), 0) << run.out;
}

// Through the pins the pin cam's picture is busy, drawn small; as the pins settle, the merged
// rectangles of what moved swell and shrink and in slow motion some frames move nothing. The
// picture returns to its full size once, when the pins have stayed calm, not at each lull: each
// return draws all of it again.
TEST_F(ViewCommand, TheReplaysPinCamReturnsToItsFullPictureOnceThePinsSettle) {
    const testsupport::TempDir temp("view-calm");
    // The whole replay, which ends a moment after its pins have settled (some 300 frames): its
    // pins scatter wide off a roll through the nose.
    const auto run = BenchReplay(temp, 300, "0.52");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_GT(Reported(run.out, "small,", true), 100) << run.out;
    // The first picture, the cut to the pin cam and the return.
    EXPECT_EQ(Reported(run.out, "all of it at full size", true), 3) << run.out;
}

}  // namespace
}  // namespace vellary::app
