#include "rules/SaveJournal.h"

#include "rules/GameFiles.h"
#include "rules/RecordsRepair.h"

namespace vellary::rules {

namespace {

// The journal: a first line, then for each file its name and the value's length in bytes on
// one line, the value's bytes and a line end; then the last line. A value may hold line ends
// (the recent-games history), so it is measured rather than ended.
constexpr std::string_view kFirstLine = "vellary save journal\n";
constexpr std::string_view kLastLine = "end\n";

// A file known by its name alone, to write or test for it.
SavedFile Named(const std::string& name) {
    return SavedFile{name, ValueForm::Lines, ""};
}

// A value the journal may carry for the file of this name.
bool Fits(std::string_view name, std::string_view value) {
    const SavedFile* file = FindGameFile(name);
    return file && value.size() <= kMostSavedBytes && HoldsValue(*file, value);
}

bool Fits(const SavedBatch::Values& values) {
    if (values.size() > GameFileCount()) return false;
    for (const auto& [name, value] : values)
        if (!Fits(name, value)) return false;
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

bool IsUnread(const SavedState& state, const std::string& name) {
    const SavedFile* file = FindGameFile(name);
    return file && IsRecordFile(name) && state.Condition(*file) == FileCondition::Damaged;
}

// What of values can be written as it stands: the record files dropped when one of them is
// unread, and why nothing can be when a file of it is there but is no regular file.
// A record the save replaces though it cannot be read (the repair's, or a journal's applied at
// start) is set aside whole when its new value is written: overDamaged.
SavedBatch::Values Writable(const SavedState& state, const SavedBatch::Values& values,
                            SaveOutcome& outcome, bool overDamaged) {
    if (!overDamaged)
        for (const auto& pair : values)
            if (IsUnread(state, pair.first)) outcome.unread.push_back(pair.first);
    SavedBatch::Values kept;
    for (const auto& pair : values) {
        if (!outcome.unread.empty() && IsRecordFile(pair.first)) continue;
        const SavedFile file = Named(pair.first);
        if (state.Present(file) && !state.Exists(file)) {
            outcome.failed = true;
            outcome.why = state.PathOf(pair.first) + ": not a regular file";
            return {};
        }
        kept.push_back(pair);
    }
    return kept;
}

// Writes each value; a record there that cannot be read is first set aside as NAME.damaged, so
// its bytes stay whatever moment a kill stops the apply (the next start applies the rest).
bool WriteEach(SavedState& state, const SavedBatch::Values& values, SaveOutcome& outcome) {
    for (const auto& [name, text] : values) {
        const SavedFile* file = FindGameFile(name);
        if ((IsUnread(state, name) && (!file || SetAside(state, *file).empty())) ||
            !state.WriteText(Named(name), text)) {
            outcome.failed = true;
            outcome.why = state.LastFailure();
            return false;
        }
    }
    return true;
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
    if (!Fits(batch.values())) return "";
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
        // No save writes a file twice, nor more files than the game has.
        if (values.size() >= GameFileCount()) return std::nullopt;
        const auto head = TakeLine(text);
        if (!head) return std::nullopt;
        const std::size_t space = head->rfind(' ');
        if (space == std::string_view::npos) return std::nullopt;
        const std::string_view name = head->substr(0, space);
        const std::string_view length = head->substr(space + 1);
        if (!FindGameFile(name) || length.empty() || length.size() > 8) return std::nullopt;
        std::size_t bytes = 0;
        for (char c : length) {
            if (c < '0' || c > '9') return std::nullopt;
            bytes = bytes * 10 + static_cast<std::size_t>(c - '0');
        }
        if (bytes > kMostSavedBytes || text.size() < bytes + 1 || text[bytes] != '\n')
            return std::nullopt;
        const std::string_view value = text.substr(0, bytes);
        if (!Fits(name, value)) return std::nullopt;
        values.emplace_back(std::string(name), std::string(value));
        text.remove_prefix(bytes + 1);
    }
    return values;
}

std::vector<std::string> UnreadRecords(const SavedState& state, const SavedBatch& batch) {
    std::vector<std::string> unread;
    for (const auto& pair : batch.values())
        if (IsUnread(state, pair.first)) unread.push_back(pair.first);
    return unread;
}

std::vector<std::string> UnreadRecords(const SavedState& state) {
    SavedBatch every;
    for (std::string_view name : RecordFileNames())
        every.Text(Named(std::string(name)), "");
    return UnreadRecords(state, every);
}

namespace {

SaveOutcome Save(SavedState& state, const SavedBatch& batch, bool overDamaged) {
    SaveOutcome outcome;
    // A save the disk could not finish comes first: writing another journal over it would
    // lose its values, half of them already in their files.
    if (state.Present(kSaveJournal) && FinishInterruptedSave(state) != JournalAtStart::Applied &&
        state.Present(kSaveJournal)) {
        outcome.failed = true;
        outcome.why = state.PathOf(kSaveJournal.name) + ": an earlier save is not finished";
        return outcome;
    }
    SavedBatch kept;
    for (auto& pair : Writable(state, batch.values(), outcome, overDamaged))
        kept.Text(Named(pair.first), pair.second);
    if (outcome.failed || kept.empty()) return outcome;
    const std::string journal = JournalText(kept);
    if (journal.empty()) {
        outcome.failed = true;
        outcome.why = "a save the game could not read back";
        return outcome;
    }
    if (!state.WriteText(kSaveJournal, journal)) {
        outcome.failed = true;
        outcome.why = state.LastFailure();
        return outcome;
    }
    // A file that failed keeps the journal, so the next start writes it again.
    if (WriteEach(state, kept.values(), outcome) && !state.Remove(kSaveJournal)) {
        outcome.failed = true;
        outcome.why = state.LastFailure();
    }
    return outcome;
}

}  // namespace

SaveOutcome SaveTogether(SavedState& state, const SavedBatch& batch) {
    return Save(state, batch, false);
}

SaveOutcome SaveOverDamaged(SavedState& state, const SavedBatch& batch) {
    return Save(state, batch, true);
}

bool WriteTogether(SavedState& state, const SavedBatch& batch) {
    return SaveTogether(state, batch).Whole();
}

JournalAtStart FinishInterruptedSave(SavedState& state) {
    if (!state.Present(kSaveJournal)) return JournalAtStart::None;
    const std::optional<std::string> text =
        state.Exists(kSaveJournal) ? state.ReadText(kSaveJournal, kMostJournalBytes) : std::nullopt;
    const std::optional<SavedBatch::Values> values =
        text ? ReadJournal(*text) : std::optional<SavedBatch::Values>();
    if (!values) {
        // Not a journal the game wrote: none of it is applied, and it is kept for a look.
        return state.Rename(kSaveJournal, kBadJournalName) ? JournalAtStart::SetAside
                                                           : JournalAtStart::Unfinished;
    }
    SaveOutcome outcome;
    // A save never puts a record it could not read in its journal but the repair's, which
    // sets it aside: one damaged since is set aside as well, never written over.
    const SavedBatch::Values writable = Writable(state, *values, outcome, true);
    if (outcome.failed || !WriteEach(state, writable, outcome) || !state.Remove(kSaveJournal))
        return JournalAtStart::Unfinished;
    return JournalAtStart::Applied;
}

}  // namespace vellary::rules
