#include "rules/SaveJournal.h"

namespace vellary::rules {

namespace {

// The journal: a first line, then for each file its name and the value's length in bytes on
// one line, the value's bytes and a line end; then the last line. A value may hold line ends
// (the recent-games history), so it is measured rather than ended.
constexpr std::string_view kFirstLine = "vellary save journal\n";
constexpr std::string_view kLastLine = "end\n";
// No saved value comes near this; a length beyond it is damage.
constexpr std::size_t kMostValueBytes = 1 << 20;

bool PlainFileName(std::string_view name) {
    if (name.size() < 2 || name.front() != '/' || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name.substr(1)) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!plain) return false;
    }
    return true;
}

// The bytes up to the next line end, which is taken too; nothing when there is none.
std::optional<std::string_view> TakeLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return line;
}

bool WriteEach(SavedState& state, const SavedBatch::Values& values) {
    bool ok = true;
    for (const auto& [name, text] : values)
        ok = state.WriteText(SavedFile{name, ValueForm::Integer, ""}, text) && ok;
    return ok;
}

}  // namespace

SavedBatch& SavedBatch::Int(const SavedFile& file, std::int32_t value) {
    return Text(file, std::to_string(value));
}

SavedBatch& SavedBatch::Flag(const SavedFile& file, bool value) {
    return Text(file, value ? "1" : "0");
}

SavedBatch& SavedBatch::Text(const SavedFile& file, std::string_view text) {
    values_.emplace_back(file.name, std::string(text));
    return *this;
}

SavedBatch& SavedBatch::Append(const SavedBatch& other) {
    values_.insert(values_.end(), other.values_.begin(), other.values_.end());
    return *this;
}

std::string JournalText(const SavedBatch& batch) {
    std::string text(kFirstLine);
    for (const auto& [name, value] : batch.values()) {
        text += name;
        text += ' ';
        text += std::to_string(value.size());
        text += '\n';
        text += value;
        text += '\n';
    }
    text += kLastLine;
    return text;
}

std::optional<SavedBatch::Values> ReadJournal(std::string_view text) {
    if (text.substr(0, kFirstLine.size()) != kFirstLine) return std::nullopt;
    text.remove_prefix(kFirstLine.size());
    SavedBatch::Values values;
    while (text != kLastLine) {
        const auto head = TakeLine(text);
        if (!head) return std::nullopt;
        const std::size_t space = head->rfind(' ');
        if (space == std::string_view::npos) return std::nullopt;
        const std::string_view name = head->substr(0, space);
        const std::string_view length = head->substr(space + 1);
        if (!PlainFileName(name) || length.empty() || length.size() > 7) return std::nullopt;
        std::size_t bytes = 0;
        for (char c : length) {
            if (c < '0' || c > '9') return std::nullopt;
            bytes = bytes * 10 + static_cast<std::size_t>(c - '0');
        }
        if (bytes > kMostValueBytes || text.size() < bytes + 1 || text[bytes] != '\n')
            return std::nullopt;
        values.emplace_back(std::string(name), std::string(text.substr(0, bytes)));
        text.remove_prefix(bytes + 1);
    }
    return values;
}

bool WriteTogether(SavedState& state, const SavedBatch& batch) {
    if (!state.WriteText(kSaveJournal, JournalText(batch))) {
        WriteEach(state, batch.values());
        return false;
    }
    const bool written = WriteEach(state, batch.values());
    // A file that failed keeps the journal, so the next start tries it again.
    return written && state.Remove(kSaveJournal);
}

bool FinishInterruptedSave(SavedState& state) {
    const std::optional<std::string> text = state.ReadText(kSaveJournal);
    if (!text) return !state.Exists(kSaveJournal);
    // The journal is written whole before any file is touched: one that is not whole was never
    // begun on, and the files still hold the save before it.
    const std::optional<SavedBatch::Values> values = ReadJournal(*text);
    const bool applied = !values || WriteEach(state, *values);
    return applied && state.Remove(kSaveJournal);
}

}  // namespace vellary::rules
