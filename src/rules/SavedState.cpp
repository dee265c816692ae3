#include "rules/SavedState.h"

#include <charconv>
#include <system_error>
#include <utility>

namespace vellary::rules {

std::optional<std::int32_t> ParseSavedInt(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty()) return std::nullopt;
    // Leading zeros and "-0" are never written by the game, so they mark a damaged file.
    if (digits.front() == '0' && (digits.size() > 1 || negative)) return std::nullopt;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;  // out of the 32-bit range
    return value;
}

bool IsSavedMark(std::string_view text) {
    if (text.empty() || text == "X" || text == "/") return true;
    return text.size() == 1 && text.front() >= '0' && text.front() <= '9';
}

SavedState::SavedState(host::Files& files, std::string dataDirectory)
    : files_(files), dir_(std::move(dataDirectory)) {}

std::string SavedState::PathOf(std::string_view name) const {
    std::string path = dir_;
    path += name;
    return path;
}

bool SavedState::Exists(const SavedFile& file) const {
    return files_.Exists(PathOf(file.name));
}

bool SavedState::CreateIfMissing(const SavedFile& file) {
    if (Exists(file)) return true;
    return files_.WriteAllText(PathOf(file.name), file.defaultText);
}

std::optional<std::string> SavedState::ReadText(const SavedFile& file) const {
    const std::string path = PathOf(file.name);
    if (!files_.Exists(path)) return std::nullopt;
    return files_.ReadAllText(path);
}

std::int32_t SavedState::ReadInt(const SavedFile& file) const {
    if (const auto text = ReadText(file)) {
        if (const auto value = ParseSavedInt(*text)) return *value;
    }
    return ParseSavedInt(file.defaultText).value_or(0);
}

bool SavedState::ReadFlag(const SavedFile& file) const {
    return ReadInt(file) == 1;
}

std::string SavedState::ReadMark(const SavedFile& file) const {
    if (auto text = ReadText(file); text && IsSavedMark(*text)) return std::move(*text);
    return IsSavedMark(file.defaultText) ? file.defaultText : std::string();
}

bool SavedState::WriteInt(const SavedFile& file, std::int32_t value) {
    return files_.WriteAllText(PathOf(file.name), std::to_string(value));
}

bool SavedState::WriteFlag(const SavedFile& file, bool value) {
    return files_.WriteAllText(PathOf(file.name), value ? "1" : "0");
}

bool SavedState::WriteMark(const SavedFile& file, std::string_view mark) {
    if (!IsSavedMark(mark)) return false;
    return files_.WriteAllText(PathOf(file.name), std::string(mark));
}

bool SavedState::WriteText(const SavedFile& file, std::string_view text) {
    return files_.WriteAllText(PathOf(file.name), std::string(text));
}

bool SavedState::WriteDefault(const SavedFile& file) {
    return WriteText(file, file.defaultText);
}

}  // namespace vellary::rules
