// Files named on the command line or in a script: a FIFO, a folder or a device is refused at
// once (nothing waits on it), an output that cannot be written whole is named with the reason,
// removed, and the run fails; and a data folder that cannot keep the saved state.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "ProbeScreen.h"
#include "RunCommand.h"
#include "TempDir.h"
#include "app/GameLoop.h"
#include "host/core/DiskFiles.h"
#include "host/headless/HeadlessBackend.h"

namespace vellary::app {
namespace {

namespace fs = std::filesystem;

// The program from a shell, cut off after 30 s: a run that waits on a FIFO fails by the clock.
testsupport::CommandResult Vellary(const std::string& arguments, const std::string& before = "") {
    return testsupport::RunCommand(before + "timeout 30 " VELLARY_BINARY " " + arguments);
}

TEST(NamedFiles, AFifoOrADeviceIsRefusedAtOnce) {
    const testsupport::TempDir dir("named");
    const std::string fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(dir / "dump.vscript") << "frames 1\ndump " << fifo << "\n";
    const std::string data = " --data-dir " + (dir / "data");
    struct Case {
        std::string args;
        int code;
        std::string message;
    } cases[] = {
        {"--headless --script " + fifo + data, 2, fifo + ": a FIFO, not a regular file"},
        {"--headless --script " + (dir / "dump.vscript") + data, 1,
         "dump.vscript:2: dump cannot write " + fifo + ": a FIFO"},
        {"sim --lane " + fifo, 1, fifo + ": a FIFO, not a regular file"},
        {"sim --grid --steps 2 --out /dev/full", 1, "/dev/full: a device, not a regular file"},
        {"sim --strike-line-table " + fifo, 1, fifo + ": a FIFO"},
        {"sim --grid --steps 2 --out " + (dir / "g.csv") + " --png " + fifo, 1, ": a FIFO"},
#ifdef VELLARY_HAS_WINDOW
        {"--screenshot " + fifo + data, 1, fifo + ": a FIFO"},
        {"--screenshot /dev/full" + data, 1, "/dev/full: a device"},
        {"view --screenshot /dev/full", 1, "/dev/full: a device"},
#endif
    };
    for (const Case& c : cases) {
        const auto run = Vellary(c.args);
        EXPECT_EQ(run.code, c.code) << c.args << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
    }
    EXPECT_FALSE(fs::exists(dir / "g.csv")) << "nothing written when an output cannot be";
}

// A write that fails part way (here the file size limit, as a full disk would) is named with
// the reason, the part written is removed, and the run fails.
TEST(NamedFiles, AWriteThatFailsPartWayLeavesNoPartFile) {
    const testsupport::TempDir dir("partial");
    const std::string out = dir / "state.json", csv = dir / "g.csv";
    std::ofstream(dir / "dump.vscript") << "frames 1\ndump " << out << "\nframes 1\n";
    // 512 bytes at most a file; the saved values are smaller, the dump and the grid are not.
    const std::string limit = "trap '' XFSZ; ulimit -f 1; ";
    const auto dump = Vellary(
        "--headless --script " + (dir / "dump.vscript") + " --data-dir " + (dir / "data"), limit);
    EXPECT_EQ(dump.code, 1) << dump.err;
    EXPECT_NE(dump.err.find("dump.vscript:2: dump cannot write " + out + ": File too large"),
              std::string::npos)
        << dump.err;
    EXPECT_FALSE(fs::exists(out));
    const auto grid = Vellary("sim --grid --steps 8 --out " + csv, limit);
    EXPECT_EQ(grid.code, 1) << grid.err;
    EXPECT_NE(grid.err.find("cannot write " + csv + ": File too large"), std::string::npos)
        << grid.err;
    EXPECT_FALSE(fs::exists(csv));
}

// A data folder the game cannot use: the window's game plays on in memory and its first screen
// says so; nothing reaches the disk.
TEST(DataFolder, AFolderThatCannotBeUsedPlaysWithoutSavingAndSaysSo) {
    const testsupport::TempDir dir("unusable");
    const std::string file = dir / "a-file";
    std::ofstream(file) << "not a folder";
    host::HeadlessBackend backend;
    GameLoop game(backend, testing::ProbeOptions(file));
    EXPECT_NE(game.DataFolderProblem().find(file + " is a file, not a folder"), std::string::npos)
        << game.DataFolderProblem();
    ASSERT_EQ(game.ScreenName(), "Probe");
    const host::Element notice = game.Ui().FindByName("DataFolderNotice");
    EXPECT_TRUE(game.Ui().IsShown(notice));
    EXPECT_EQ(game.Ui().Text(game.Ui().FindByName("DataFolderNoticeTitle")),
              "Playing without saving");
    EXPECT_TRUE(game.GetHost().files.WriteAllText(file + "/GameCnt.txt", "2"));
    EXPECT_EQ(game.GetHost().files.ReadAllText(file + "/GameCnt.txt"), "2") << "kept in memory";
    EXPECT_FALSE(fs::exists(file + "/GameCnt.txt"));
    // Said once, for the first seconds; the next screen has no notice.
    for (int i = 0; i < 9 * 60; ++i) {
        backend.BeginFrame();
        game.Frame();
    }
    EXPECT_FALSE(game.Ui().IsShown(notice));
    game.GetHost().system.LoadScreen("Other");
    backend.BeginFrame();
    game.Frame();
    EXPECT_FALSE(game.Ui().FindByName("DataFolderNotice"));
}

// The notice's panel is content of its own: an install without it says which file is missing
// rather than opening the screen with no word that nothing is saved.
TEST(DataFolder, ANoticeFileThatCannotBeReadIsNamed) {
    const testsupport::TempDir dir("notice");
    fs::create_directories(dir / "content/scenes");
    fs::copy_file(VELLARY_TEST_DATA "/scenes/Probe.json", dir / "content/scenes/Probe.json");
    const std::string file = dir / "a-file";
    std::ofstream(file) << "not a folder";
    host::HeadlessBackend backend;
    GameOptions options = testing::ProbeOptions(file);
    options.contentRoot = dir / "content";
    GameLoop game(backend, std::move(options));
    EXPECT_NE(game.LastError().find("cannot read the notice " +
                                    (dir / "content/scenes/DataFolderNotice.json")),
              std::string::npos)
        << game.LastError();
}

// A read-only folder is one the game cannot use (root writes anywhere, so there it is skipped).
TEST(DataFolder, AReadOnlyFolderFailsAHeadlessRun) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes in a read-only folder";
    const testsupport::TempDir dir("readonly");
    const std::string data = dir / "data";
    fs::create_directories(data);
    ::chmod(data.c_str(), 0555);
    const auto run = Vellary("--headless --frames 1 --data-dir " + data);
    ::chmod(data.c_str(), 0755);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("cannot use the data folder: " + data + ": Permission denied"),
              std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace vellary::app

namespace vellary::app {
namespace {

// What lies in a folder, name by name with each file's bytes.
std::map<std::string, std::string> Listing(const std::string& dir) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::ifstream in(entry.path(), std::ios::binary);
        out[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

// A folder another game holds: a second game plays without saving and says so; a headless
// run fails unless told to keep nothing; and the first game's files are untouched.
TEST(DataFolder, ASecondGameOnAFolderInUseSavesNothingAndSaysSo) {
    const testsupport::TempDir dir("held");
    const std::string data = dir / "data";
    fs::create_directories(data);
    std::ofstream(data + "/GameCnt.txt") << "7";
    // The other game: a lock on the folder, taken as any other process would take it.
    const int held = ::open(data.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const auto before = Listing(data);

    host::HeadlessBackend backend;
    {
        GameLoop game(backend, testing::ProbeOptions(data));
        EXPECT_EQ(game.DataFolderProblem(), host::kFolderInUse);
        EXPECT_EQ(game.Ui().Text(game.Ui().FindByName("DataFolderNoticeLine")), host::kFolderInUse);
        EXPECT_TRUE(game.GetHost().files.WriteAllText(data + "/GameCnt.txt", "8"));
    }
    const std::string script = dir / "s.vscript";
    std::ofstream(script) << "frames 2\n";
    const auto refused = Vellary("--headless --script " + script + " --data-dir " + data);
    EXPECT_EQ(refused.code, 1) << refused.err;
    EXPECT_NE(refused.err.find(host::kFolderInUse), std::string::npos) << refused.err;
    const auto kept = Vellary("--headless --no-save --script " + script + " --data-dir " + data);
    EXPECT_EQ(kept.code, 0) << kept.err;
    EXPECT_EQ(Listing(data), before) << "the other game's folder as it was";

    // Once the other game has gone, the folder is this one's.
    ::close(held);
    const auto free = Vellary("--headless --script " + script + " --data-dir " + data);
    EXPECT_EQ(free.code, 0) << free.err;
}

// A dump is never written into the data folder, however its name gets there: it could take a
// saved value's place.
TEST(DataFolder, ADumpIntoTheDataFolderIsRefused) {
    const testsupport::TempDir dir("dumpin");
    const std::string data = dir / "data";
    fs::create_directories(data + "/sub");
    std::ofstream(data + "/GameCnt.txt") << "7";
    fs::create_symlink(data, dir / "link");
    for (const std::string& name : {data + "/GameCnt.txt", dir / "link/GameCnt.txt",
                                    data + "/sub/../GameCnt.txt", data + "/sub/new.json"}) {
        std::ofstream(dir / "s.vscript") << "frames 1\ndump " << name << "\n";
        const auto run =
            Vellary("--headless --script " + (dir / "s.vscript") + " --data-dir " + data);
        EXPECT_EQ(run.code, 2) << name << ": " << run.err;
        EXPECT_NE(run.err.find("is in the data folder"), std::string::npos) << run.err;
    }
    std::ifstream in(data + "/GameCnt.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "7");
    EXPECT_FALSE(fs::exists(data + "/sub/new.json"));
    std::ofstream(dir / "s.vscript") << "frames 1\ndump " << (dir / "out.json") << "\n";
    EXPECT_EQ(Vellary("--headless --script " + (dir / "s.vscript") + " --data-dir " + data).code,
              0);
    EXPECT_TRUE(fs::exists(dir / "out.json")) << "a dump beside the folder is written";
}

// Without a home the game has nowhere of its own to keep anything: a relative XDG_DATA_HOME is
// not one (it would be wherever the game was started). A headless run says so and fails
// unless given a folder or told to keep nothing; nothing is made where it was started.
TEST(DataFolder, WithoutAHomeAHeadlessRunNeedsAFolder) {
    const testsupport::TempDir dir("homeless");
    const std::string in = "cd " + dir.Path() + " && env -u HOME XDG_DATA_HOME=relative ";
    const auto none = Vellary("--headless --frames 1", in);
    EXPECT_EQ(none.code, 1) << none.err;
    EXPECT_NE(none.err.find("neither HOME nor XDG_DATA_HOME"), std::string::npos) << none.err;
    EXPECT_EQ(Vellary("--headless --frames 1 --no-save", in).code, 0);
    EXPECT_TRUE(Listing(dir.Path()).empty()) << "nothing made where the game was started";
    EXPECT_EQ(Vellary("--headless --frames 1 --data-dir " + (dir / "d"), in).code, 0);
    EXPECT_TRUE(fs::is_directory(dir / "d"));
}

}  // namespace
}  // namespace vellary::app
