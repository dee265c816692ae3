#include "rules/SavedState.h"

#include <limits>
#include <utility>

namespace vellary::rules {

std::optional<std::int32_t> ParseSavedInt(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
    const bool negative = text.front() == '-';
    if (negative || text.front() == '+') text.remove_prefix(1);
    // A sign with nothing after it, "+" or "-", ends here; without this test it would pass the
    // digit loop and read as 0.
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    // Leading zeros say nothing; what is left must fit in 32 bits with its sign.
    const std::size_t nonZero = text.find_first_not_of('0');
    text = nonZero == std::string_view::npos ? std::string_view("0") : text.substr(nonZero);
    constexpr std::size_t kMostDigits = 10;
    // Ten digits are enough for the whole 32-bit range, and refusing longer text keeps the 64-bit
    // sum below from overflowing.
    if (text.size() > kMostDigits) return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : text)
        magnitude = magnitude * 10 + (c - '0');
    // Negating in 64 bits lets "-2147483648" through while "2147483648" is refused.
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

bool IsSavedMark(std::string_view text) {
    if (text.empty() || text == "X" || text == "/") return true;
    return text.size() == 1 && text.front() >= '0' && text.front() <= '9';
}

bool HoldsValue(const SavedFile& file, std::string_view text) {
    switch (file.form) {
        case ValueForm::Integer:
        case ValueForm::Flag: {
            const std::optional<std::int32_t> value = ParseSavedInt(text);
            return value && *value >= file.least;
        }
        case ValueForm::Mark:
            return IsSavedMark(text);
        case ValueForm::Scores:
            // One final score (0-300) a line.
            while (!text.empty()) {
                const std::size_t end = text.find('\n');
                const std::optional<std::int32_t> score = ParseSavedInt(text.substr(0, end));
                if (!score || *score < 0 || *score > 300) return false;
                text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            }
            return true;
        case ValueForm::Lines:
            return !file.whole || file.whole(text);
    }
    return false;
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

bool SavedState::Present(const SavedFile& file) const {
    return files_.Present(PathOf(file.name));
}

FileCondition SavedState::Condition(const SavedFile& file) const {
    const std::string path = PathOf(file.name);
    if (!files_.Present(path)) return FileCondition::Missing;
    const std::optional<std::string> text = files_.ReadAtMost(path, kMostSavedBytes);
    return text && HoldsValue(file, *text) ? FileCondition::Sound : FileCondition::Damaged;
}

bool SavedState::Rename(const SavedFile& file, std::string_view newName) {
    return files_.Rename(PathOf(file.name), PathOf(newName));
}

bool SavedState::CreateIfMissing(const SavedFile& file) {
    // Whatever is there already, readable or not, stays.
    if (Present(file)) return Exists(file);
    return files_.WriteAllText(PathOf(file.name), file.defaultText);
}

std::optional<std::string> SavedState::ReadText(const SavedFile& file) const {
    return ReadText(file, kMostSavedBytes);
}

std::optional<std::string> SavedState::ReadText(const SavedFile& file, std::size_t most) const {
    const std::string path = PathOf(file.name);
    if (!files_.Exists(path)) return std::nullopt;
    return files_.ReadAtMost(path, most);
}

std::int32_t SavedState::ReadInt(const SavedFile& file) const {
    if (const auto text = ReadText(file)) {
        // A number that parses can still be refused: "0" in "/GameCnt.txt" is below its least
        // value 1, so the default 1 is returned.
        if (const auto value = ParseSavedInt(*text); value && *value >= file.least) return *value;
    }
    return ParseSavedInt(file.defaultText).value_or(0);
}

bool SavedState::ReadFlag(const SavedFile& file) const {
    // A flag file holding "2" is therefore false, although ReadInt gives 2 for it.
    return ReadInt(file) == 1;
}

std::string SavedState::ReadMark(const SavedFile& file) const {
    // Marks are not trimmed as integers are, so "X\n" reads as the default.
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
    // Tested before the write, so a refused mark leaves the file's old content in place.
    if (!IsSavedMark(mark)) return false;
    return files_.WriteAllText(PathOf(file.name), std::string(mark));
}

bool SavedState::WriteText(const SavedFile& file, std::string_view text) {
    return files_.WriteAllText(PathOf(file.name), std::string(text));
}

bool SavedState::WriteDefault(const SavedFile& file) {
    return WriteText(file, file.defaultText);
}

bool SavedState::Remove(const SavedFile& file) {
    return files_.Remove(PathOf(file.name));
}

}  // namespace vellary::rules
