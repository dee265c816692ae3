#pragma once

#include <optional>
#include <string>

namespace vellary::host {

// Whole-file text storage. Paths are full paths as the game builds them (data directory + name).
class Files {
  public:
    virtual ~Files() = default;
    virtual bool Exists(const std::string& path) const = 0;
    // The whole content, or nothing when the file cannot be read.
    virtual std::optional<std::string> ReadAllText(const std::string& path) const = 0;
    // Replaces the whole file atomically (a temporary file beside it, flushed, then renamed),
    // so a crash leaves either the old value or the new one. False when the write failed.
    virtual bool WriteAllText(const std::string& path, const std::string& text) = 0;
    // Removes the file; true when it is gone afterwards (a missing file is already gone).
    virtual bool Remove(const std::string& path) = 0;
};

}  // namespace vellary::host
