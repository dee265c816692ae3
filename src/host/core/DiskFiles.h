#pragma once

#include <functional>
#include <string>

#include "host/Files.h"

namespace vellary::host {

// Files on the real file system. Every write goes to a temporary file beside the target, is
// flushed to disk and then renamed over it, so a crash never leaves a torn value.
class DiskFiles : public Files {
  public:
    bool Exists(const std::string& path) const override;
    std::optional<std::string> ReadAllText(const std::string& path) const override;
    bool WriteAllText(const std::string& path, const std::string& text) override;

    // Test seam: runs after the temporary file is complete and before the rename. Returning
    // false abandons the write there, as a crash at that moment would.
    std::function<bool(const std::string& tempPath)> beforeRename;
};

// Creates the directory and its parents when missing. False when it cannot be made.
bool EnsureDirectory(const std::string& path);

}  // namespace vellary::host
