#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "host/Files.h"

namespace vellary::host {

// Files on the real file system. Every write goes to a temporary file beside the target (its name
// and ".tmp"), is flushed to disk and then renamed over it, and the folder is flushed after the
// rename: a killed process never leaves a torn value, and a power loss never loses the new name.
//
// The temporary file is made new for each write (O_CREAT | O_EXCL, after a stale one of that
// name is unlinked), so a link planted under its name is never written through. A name that is
// there but is no regular file (a folder, a FIFO, a link that leads nowhere or in a loop) is
// never replaced.
class DiskFiles : public Files {
  public:
    bool Exists(const std::string& path) const override;
    bool Present(const std::string& path) const override;
    std::optional<std::string> ReadAllText(const std::string& path) const override;
    std::optional<std::string> ReadAtMost(const std::string& path, std::size_t most) const override;
    [[nodiscard]] bool WriteAllText(const std::string& path, const std::string& text) override;
    // Unlinks the file and flushes its folder, so a removal is as lasting as a write.
    bool Remove(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    std::string LastFailure() const override { return lastFailure_; }

    // Test seam: runs before each write, removal or rename of a saved file; an error number
    // (ENOSPC, EROFS) makes it fail there as a full or read-only disk would, 0 lets it go on.
    std::function<int(const std::string& path)> fault;

    // Writes and removals asked so far, done or not: a reader of the folder knows by it when a
    // value may have changed.
    std::int64_t Changes() const { return changes_; }

    // Test seam: runs after the temporary file is complete and before the rename. Returning
    // false abandons the write there, as a crash at that moment would.
    std::function<bool(const std::string& tempPath)> beforeRename;

  private:
    bool Fail(const std::string& path, int error);
    std::int64_t changes_ = 0;
    std::string lastFailure_;
};

// Files the game reads or writes by a name it was given (a script, a lane, a chart, a
// screenshot, a dump): only a regular file is read, and only a regular file or a missing one is
// written, so no open can wait on a FIFO or a device. Each returns "" when done, else the name
// and why ("/tmp/x: a FIFO, not a regular file", "/tmp/out.png: No space left on device").
std::string ReadNamedFile(const std::string& path, std::string& content);
// Why a file of this name cannot be written, before the work that fills it ("" when it can).
std::string CheckOutputFile(const std::string& path);
// Writes the bytes as the whole file, every write checked to the close; a file that could not
// be written whole is removed rather than left half there.
std::string WriteOutputFile(const std::string& path, std::string_view bytes);

// The file of this name would be in the folder or a folder under it (names compared once
// made absolute, links and ".." resolved): a dump or a picture written there could stand in
// for a saved value.
bool IsInsideFolder(const std::string& path, const std::string& folder);

// Creates the directory and its parents when missing. False when it cannot be made.
bool EnsureDirectory(const std::string& path);
// Makes the data folder where missing and tries a write in it: "" when the game can keep its
// saved state there, else why not ("/x is a file, not a folder", "/x: Read-only file system").
std::string CheckDataFolder(const std::string& path);

// One game to a data folder: while a game holds it (an advisory lock, flock, on the folder
// itself, so no file is added to it), another game started on the same folder is refused it
// and plays without saving. The lock goes with the process, however it ends. Games of one
// process share it.
class DataFolderLock {
  public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    // "" when the folder is now this game's, else why not ("Another Vellary is using ...").
    std::string Take(const std::string& folder);
    void Release();
    bool Held() const { return !key_.empty(); }

  private:
    std::string key_;  // the folder held, "" when none
};
inline constexpr const char* kFolderInUse =
    "Another Vellary is using this data folder: this game will not be saved";

// A file name a write left behind when it was interrupted before its rename: a saved file's
// name ("AvScore.txt", "History.jsonl") and ".tmp". It never holds a value.
bool IsInterruptedWrite(const std::string& fileName);
// Removes every interrupted write in the directory (the game does it when it opens its data
// folder).
void RemoveInterruptedWrites(const std::string& directory);

}  // namespace vellary::host
