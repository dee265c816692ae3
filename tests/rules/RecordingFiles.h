#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/Files.h"

namespace vellary::rules::testing_files {

// Files kept in memory that remember every read and write in order, so a test can check the
// order in which the game reads and writes its saved state. Paths are stored as given; with the
// data directory "" they are the files' own names ("/GameRound.txt").
class RecordingFiles : public host::Files {
  public:
    bool Exists(const std::string& path) const override { return files.count(path) != 0; }
    std::optional<std::string> ReadAllText(const std::string& path) const override {
        reads.push_back(path);
        const auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool WriteAllText(const std::string& path, const std::string& text) override {
        writes.emplace_back(path, text);
        if (failWrites) return false;
        files[path] = text;
        return true;
    }

    std::map<std::string, std::string> files;
    mutable std::vector<std::string> reads;
    std::vector<std::pair<std::string, std::string>> writes;
    // Every write fails and changes nothing, as on a full disk.
    bool failWrites = false;
};

}  // namespace vellary::rules::testing_files
