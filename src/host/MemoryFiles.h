#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "host/Files.h"

namespace vellary::host {

// Files kept in memory, never on disk: rolls simulated or replayed write their pin files here.
class MemoryFiles : public Files {
  public:
    bool Exists(const std::string& path) const override { return files_.count(path) != 0; }
    std::optional<std::string> ReadAllText(const std::string& path) const override {
        auto it = files_.find(path);
        if (it == files_.end()) return std::nullopt;
        return it->second;
    }
    [[nodiscard]] bool WriteAllText(const std::string& path, const std::string& text) override {
        files_[path] = text;
        return true;
    }
    bool Remove(const std::string& path) override {
        files_.erase(path);
        return true;
    }
    bool Rename(const std::string& from, const std::string& to) override {
        auto it = files_.find(from);
        if (it == files_.end()) return false;
        files_[to] = std::move(it->second);
        files_.erase(from);
        return true;
    }

  private:
    std::map<std::string, std::string> files_;
};

}  // namespace vellary::host
