#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/Files.h"

namespace vellary::rules::testing_files {

// Files kept in memory that remember every read and write in order, so a test can check the
// order in which the game reads and writes its saved state. Paths are stored as given; with the
// data directory "" they are the files' own names ("/GameRound.txt").
class RecordingFiles : public host::Files {
  public:
    static constexpr std::string_view kJournal = "/SaveJournal.txt";

    bool Exists(const std::string& path) const override { return files.count(path) != 0; }
    std::optional<std::string> ReadAllText(const std::string& path) const override {
        reads.push_back(path);
        const auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool WriteAllText(const std::string& path, const std::string& text) override {
        if (writesLeft == 0) return false;
        if (writesLeft > 0) --writesLeft;
        writes.emplace_back(path, text);
        if (failWrites) return false;
        files[path] = text;
        return true;
    }
    bool Remove(const std::string& path) override {
        if (writesLeft == 0) return false;
        removes.push_back(path);
        if (failWrites) return false;
        files.erase(path);
        return true;
    }
    bool Rename(const std::string& from, const std::string& to) override {
        if (writesLeft == 0 || failWrites) return false;
        const auto it = files.find(from);
        if (it == files.end()) return false;
        files[to] = it->second;
        files.erase(from);
        return true;
    }

    // The writes of saved values, without the save journal's own (rules/SaveJournal.h): the
    // order in which the files themselves change.
    std::vector<std::pair<std::string, std::string>> ValueWrites() const {
        std::vector<std::pair<std::string, std::string>> values;
        for (const auto& write : writes)
            if (write.first.size() < kJournal.size() ||
                write.first.compare(write.first.size() - kJournal.size(), kJournal.size(),
                                    kJournal) != 0)
                values.push_back(write);
        return values;
    }

    std::map<std::string, std::string> files;
    mutable std::vector<std::string> reads;
    std::vector<std::pair<std::string, std::string>> writes;
    std::vector<std::string> removes;
    // Every write fails and changes nothing, as on a full disk.
    bool failWrites = false;
    // After this many more writes the process is killed: nothing more reaches the files (-1:
    // never).
    int writesLeft = -1;
};

}  // namespace vellary::rules::testing_files
