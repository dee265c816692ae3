#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace vellary::host {

// Whole-file text storage. Paths are full paths as the game builds them (data directory + name).
class Files {
  public:
    virtual ~Files() = default;
    // A regular file is there (a folder, a FIFO or a broken link is not).
    virtual bool Exists(const std::string& path) const = 0;
    // Something is there under this name, whatever it is: a file, a folder, a link that leads
    // nowhere or round in a loop. A name that is present but does not Exist is never a value.
    virtual bool Present(const std::string& path) const { return Exists(path); }
    // The whole content, or nothing when the file cannot be read.
    virtual std::optional<std::string> ReadAllText(const std::string& path) const = 0;
    // The same, and nothing either when the file holds more than most bytes: a value file
    // grown huge is damage, and is not read into memory whole to find that out.
    virtual std::optional<std::string> ReadAtMost(const std::string& path, std::size_t most) const {
        std::optional<std::string> text = ReadAllText(path);
        if (text && text->size() > most) return std::nullopt;
        return text;
    }
    // Replaces the whole file atomically (a temporary file beside it, flushed, then renamed),
    // so a crash leaves either the old value or the new one. False when the write failed.
    [[nodiscard]] virtual bool WriteAllText(const std::string& path, const std::string& text) = 0;
    // Removes the file; true when it is gone afterwards (a missing file is already gone).
    virtual bool Remove(const std::string& path) = 0;
    // Gives a file another name, replacing what has that name; false when it could not.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    // Why the last write, removal or rename that failed did ("No space left on device"); ""
    // when none has.
    virtual std::string LastFailure() const { return ""; }
};

}  // namespace vellary::host
