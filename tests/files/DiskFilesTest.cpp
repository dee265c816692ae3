#include "host/core/DiskFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vellary::host {
namespace {

namespace fs = std::filesystem;

class DiskFilesTest : public testing::Test {
  protected:
    std::string Path(const std::string& name) const { return dir + name; }

    testsupport::TempDir temp{"files"};
    std::string dir = temp.Path();
    DiskFiles files;
};

TEST_F(DiskFilesTest, MissingFileNeitherExistsNorReads) {
    EXPECT_FALSE(files.Exists(Path("/AvScore.txt")));
    EXPECT_FALSE(files.ReadAllText(Path("/AvScore.txt")).has_value());
}

// The whole file is the value: nothing is added, and a shorter value leaves no tail behind.
TEST_F(DiskFilesTest, WriteReplacesTheWholeFile) {
    ASSERT_TRUE(files.WriteAllText(Path("/CurrentScore.txt"), "-2147483648"));
    ASSERT_TRUE(files.WriteAllText(Path("/CurrentScore.txt"), "7"));
    EXPECT_TRUE(files.Exists(Path("/CurrentScore.txt")));
    EXPECT_EQ(files.ReadAllText(Path("/CurrentScore.txt")), "7");
    EXPECT_EQ(fs::file_size(Path("/CurrentScore.txt")), 1u);

    ASSERT_TRUE(files.WriteAllText(Path("/Score0.txt"), ""));
    EXPECT_TRUE(files.Exists(Path("/Score0.txt")));
    EXPECT_EQ(files.ReadAllText(Path("/Score0.txt")), "");
}

// A crash between the finished temporary file and the rename leaves the old value whole.
TEST_F(DiskFilesTest, InterruptedWriteKeepsTheOldValue) {
    ASSERT_TRUE(files.WriteAllText(Path("/GameRound.txt"), "12"));
    std::string seenTemp;
    files.beforeRename = [&](const std::string& temp) {
        seenTemp = temp;
        return false;
    };
    EXPECT_FALSE(files.WriteAllText(Path("/GameRound.txt"), "13"));
    EXPECT_EQ(files.ReadAllText(Path("/GameRound.txt")), "12");
    // The new value was complete beside the file, not written into it.
    EXPECT_EQ(fs::path(seenTemp).parent_path(), fs::path(dir));
    EXPECT_NE(seenTemp, Path("/GameRound.txt"));

    files.beforeRename = nullptr;
    EXPECT_TRUE(files.WriteAllText(Path("/GameRound.txt"), "13"));
    EXPECT_EQ(files.ReadAllText(Path("/GameRound.txt")), "13");
}

TEST_F(DiskFilesTest, WriteIntoAMissingFolderFailsQuietly) {
    EXPECT_FALSE(files.WriteAllText(Path("/nowhere/AvScore.txt"), "1"));
    EXPECT_FALSE(files.Exists(Path("/nowhere/AvScore.txt")));
}

TEST_F(DiskFilesTest, EnsureDirectoryMakesParents) {
    EXPECT_TRUE(EnsureDirectory(Path("/a/b/c")));
    EXPECT_TRUE(EnsureDirectory(Path("/a/b/c")));
    EXPECT_TRUE(files.WriteAllText(Path("/a/b/c/BestScore.txt"), "300"));
    // A directory is not a saved-state file.
    EXPECT_FALSE(files.Exists(Path("/a")));
}

// A saved value's name that is a FIFO, a folder or a device is refused at once: nothing reads,
// writes or waits on it, and nothing replaces it. A FIFO where the temporary file goes is a
// stale name: it is unlinked, never opened, and the write goes on.
TEST(DiskFilesNames, NamesThatAreNotRegularFilesAreRefusedWithoutWaiting) {
    const testsupport::TempDir dir("names");
    const std::string fifo = dir / "GameCnt.txt";
    const std::string tempFifo = dir / "TotScore.txt.tmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(tempFifo.c_str(), 0600), 0);
    std::filesystem::create_directories(dir / "AvScore.txt");
    DiskFiles files;
    EXPECT_FALSE(files.Exists(fifo));
    EXPECT_EQ(files.ReadAllText(fifo), std::nullopt);
    EXPECT_FALSE(files.WriteAllText(fifo, "2"));
    EXPECT_TRUE(files.WriteAllText(dir / "TotScore.txt", "150"));
    EXPECT_EQ(files.ReadAllText(dir / "TotScore.txt"), "150");
    EXPECT_FALSE(std::filesystem::exists(tempFifo));
    EXPECT_FALSE(files.WriteAllText(dir / "AvScore.txt", "75"));
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
    std::string content;
    EXPECT_EQ(ReadNamedFile(fifo, content), fifo + ": a FIFO, not a regular file");
    EXPECT_EQ(ReadNamedFile("/dev/null", content), "/dev/null: a device, not a regular file");
    EXPECT_EQ(WriteOutputFile(dir / "AvScore.txt", "x"),
              (dir / "AvScore.txt") + ": a folder, not a regular file");
    EXPECT_EQ(CheckDataFolder(fifo), fifo + " is a FIFO, not a folder");
    EXPECT_EQ(CheckDataFolder(dir.Path()), "");
}

}  // namespace
}  // namespace vellary::host
