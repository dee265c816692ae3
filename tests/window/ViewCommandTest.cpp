// The roll viewer keeps what it writes to itself: its pin files stay in memory, so two viewers
// never share a folder and nothing in the shared temporary folder is touched.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "RunCommand.h"
#include "TempDir.h"

namespace vellary::app {
namespace {

namespace fs = std::filesystem;

TEST(ViewCommand, LeavesTheTemporaryFolderAsItFoundIt) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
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

// The drawing benchmark times the replay as the play screens show it: its pin cam's frames are
// told apart from the camera at home.
TEST(ViewCommand, TheBenchmarkTimesTheReplaysPinCam) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const testsupport::TempDir temp("view-bench");
    const auto run = testsupport::RunCommand(
        "TMPDIR=" + temp.Path() +
        " SDL_AUDIODRIVER=dummy xvfb-run -a -s \"-screen 0 720x1280x24\" " VELLARY_BINARY
        " view --replay --spin 0.5 --direction 0.46 --power 0.8 --bench-frames 120 --hidden");
    ASSERT_EQ(run.code, 0) << run.err;
    const auto frames = [&run](const std::string& phase) {
        const std::size_t at = run.out.find("\n" + phase + " ");
        return at == std::string::npos ? 0 : std::atoi(run.out.c_str() + at + 1 + phase.size());
    };
    EXPECT_GT(frames("camera home"), 0) << run.out;
    EXPECT_GT(frames("pin cam"), 0) << run.out;
    EXPECT_EQ(frames("camera home") + frames("pin cam"), 120) << run.out;
}

}  // namespace
}  // namespace vellary::app
