#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "host/Files.h"

namespace vellary::rules {

// How a saved-state file's one value is written.
//   Integer: a 32-bit signed decimal ("-12", "0"), as the standard integer-to-text conversion
//            writes it.
//   Flag:    "1" for true, "0" for false; read as an integer, true exactly when it is 1.
//   Mark:    a score-sheet mark: "X", "/", "0"-"9", or empty.
//   Scores:  final scores, one a line, each line ending in "\n" (the recent-games history;
//            rules/RecentScores.h reads and writes it).
//   Lines:   one record a line, each line ending in "\n" (the roll history, rules/History.h,
//            and a sheet's leaves, which their own readers parse).
enum class ValueForm { Integer, Flag, Mark, Scores, Lines };

// One saved-state file: its name (beginning with "/"), its form, the value it reads as when it
// is missing (for read-with-default) or damaged, and the least value it can hold: an integer
// below it is damaged too (the game count is never below 1). The game's files are tabled in
// rules/SavedFiles.h.
struct SavedFile {
    std::string name;
    ValueForm form = ValueForm::Integer;
    std::string defaultText;
    std::int32_t least = std::numeric_limits<std::int32_t>::min();
    // For Lines: whether a whole text is one the file's reader takes in full (the roll
    // history's); without it any text of the form is.
    bool (*whole)(std::string_view text) = nullptr;
};

// No saved file comes near this; one that holds more is damaged, and is not read.
inline constexpr std::size_t kMostSavedBytes = 1 << 20;

// What is under a saved file's name.
enum class FileCondition {
    Missing,  // nothing: the file reads as its default, and may be written
    Sound,    // a regular file holding a value of its form, read in full
    // Something the game cannot read as a value of its form: damaged content, a file it may
    // not read, a huge one, a folder, a link that leads nowhere. It keeps its bytes: no save
    // writes over what it did not read.
    Damaged,
};

// Reads an integer as the standard decimal parse does: white space around it (a file edited by
// hand often ends in a line feed), an optional "+" or "-", then one or more digits, leading
// zeros allowed ("007" is 7, "-0" is 0), within the 32-bit range. Nothing when the text is
// anything else ("", "1.5", "5 5", "- 5", "0x10", beyond the range).
std::optional<std::int32_t> ParseSavedInt(std::string_view text);
// Marks are read strictly: exactly "X", "/", one digit, or empty.
bool IsSavedMark(std::string_view text);
// Whether text is a value of the file's form that its reader takes in full.
bool HoldsValue(const SavedFile& file, std::string_view text);

// The one-value files in the app's data directory. Path = data directory + name, nothing else
// joined. Never throws: a write that fails is reported by its result, a file whose content is
// not a value of its form reads as the file's default.
class SavedState {
  public:
    SavedState(host::Files& files, std::string dataDirectory);

    std::string PathOf(std::string_view name) const;
    bool Exists(const SavedFile& file) const;
    // Something is under the file's name, readable or not.
    bool Present(const SavedFile& file) const;
    FileCondition Condition(const SavedFile& file) const;
    // Why the last write that failed did ("" when none has).
    std::string LastFailure() const { return files_.LastFailure(); }
    // Gives the file the name of another in the data folder ("/GameCnt.txt.damaged").
    bool Rename(const SavedFile& file, std::string_view newName);

    // Create if missing: writes the default when the file does not exist; an existing file is
    // left alone, whatever it holds. True when the file exists afterwards.
    bool CreateIfMissing(const SavedFile& file);

    // Read with default: the parsed value, or the default when the file is missing or damaged
    // (not a value of its form, or an integer below the file's least value).
    // Plain reads (of files the screen created itself) use the same calls. ReadInt also reads a
    // flag file as the integer it holds (a pin file is down only when it holds 0).
    std::int32_t ReadInt(const SavedFile& file) const;
    bool ReadFlag(const SavedFile& file) const;
    std::string ReadMark(const SavedFile& file) const;

    [[nodiscard]] bool WriteInt(const SavedFile& file, std::int32_t value);
    [[nodiscard]] bool WriteFlag(const SavedFile& file, bool value);
    // False, and nothing written, when mark is not a score-sheet mark.
    [[nodiscard]] bool WriteMark(const SavedFile& file, std::string_view mark);
    // Writes text as it stands (markers such as "/Initial2.txt" hold "0").
    [[nodiscard]] bool WriteText(const SavedFile& file, std::string_view text);
    // Writes the file's default (the records reset puts every record back this way).
    [[nodiscard]] bool WriteDefault(const SavedFile& file);
    // Removes the file; true when it is gone afterwards.
    bool Remove(const SavedFile& file);

    // The whole content as it stands, or nothing when the file is missing or cannot be read.
    std::optional<std::string> ReadText(const SavedFile& file) const;
    // The same, for a file that may hold more than a value (the save journal).
    std::optional<std::string> ReadText(const SavedFile& file, std::size_t most) const;

  private:
    host::Files& files_;
    std::string dir_;
};

}  // namespace vellary::rules
