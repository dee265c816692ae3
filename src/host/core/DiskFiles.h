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
class DiskFiles : public Files {
  public:
    bool Exists(const std::string& path) const override;
    std::optional<std::string> ReadAllText(const std::string& path) const override;
    bool WriteAllText(const std::string& path, const std::string& text) override;
    // Unlinks the file and flushes its folder, so a removal is as lasting as a write.
    bool Remove(const std::string& path) override;

    // Writes and removals asked so far, done or not: a reader of the folder knows by it when a
    // value may have changed.
    std::int64_t Changes() const { return changes_; }

    // Test seam: runs after the temporary file is complete and before the rename. Returning
    // false abandons the write there, as a crash at that moment would.
    std::function<bool(const std::string& tempPath)> beforeRename;

  private:
    std::int64_t changes_ = 0;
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

// Creates the directory and its parents when missing. False when it cannot be made.
bool EnsureDirectory(const std::string& path);
// Makes the data folder where missing and tries a write in it: "" when the game can keep its
// saved state there, else why not ("/x is a file, not a folder", "/x: Read-only file system").
std::string CheckDataFolder(const std::string& path);

// A file name a write left behind when it was interrupted before its rename: a saved value's
// name ("AvScore.txt") and ".tmp". It never holds a value. Only the game's own ".txt" values
// count, so a data folder set to a shared place keeps other programs' ".tmp" files.
bool IsInterruptedWrite(const std::string& fileName);
// Removes every interrupted write in the directory (the game does it when it opens its data
// folder).
void RemoveInterruptedWrites(const std::string& directory);

}  // namespace vellary::host
