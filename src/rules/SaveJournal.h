#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/SavedState.h"

// Values that must reach the disk together: the records of a finished game, a leave's whole
// saved game, the records reset. Each file keeps its own name and form; what makes them one is
// the journal beside them:
//   1. the new values of every file go into "/SaveJournal.txt", written atomically (a kill
//      leaves either no journal or a whole one);
//   2. then each file is written, in the batch's order;
//   3. then the journal is removed.
// A journal that a kill (or a disk that filled up during step 2) left behind holds values that
// were all meant to land: the game applies it when it opens its data folder, before anything
// reads a saved value (FinishInterruptedSave), so the files never disagree with each other for
// longer than a start. When even the journal cannot be written, nothing is: a save is whole or
// not at all.
//
// A file that is there but that the game cannot read (damaged, not readable, not a regular
// file) is never written over by a save that counts from it. The lifetime records
// (rules/GameFiles.h) are counted from each other: when one a save would write cannot be read,
// the save writes none of them, keeps every record file as it is, and says which.
namespace vellary::rules {

// The journal's own file in the data folder, and where one the game cannot take is set aside.
inline const SavedFile kSaveJournal{"/SaveJournal.txt", ValueForm::Integer, ""};
inline constexpr std::string_view kBadJournalName = "/SaveJournal.bad";
// The most a journal can hold: every game file at its largest is far beyond any real save.
inline constexpr std::size_t kMostJournalBytes = 8 << 20;

// The values of one save, in the order they are written: (file name, whole content) pairs.
// Further files join a save by adding their pair to the same batch.
class SavedBatch {
  public:
    SavedBatch& Int(const SavedFile& file, std::int32_t value);
    SavedBatch& Flag(const SavedFile& file, bool value);
    SavedBatch& Text(const SavedFile& file, std::string_view text);
    // Every pair of another batch, after this one's.
    SavedBatch& Append(const SavedBatch& other);

    using Values = std::vector<std::pair<std::string, std::string>>;
    const Values& values() const { return values_; }
    bool empty() const { return values_.empty(); }

  private:
    Values values_;
};

// What a save did.
struct SaveOutcome {
    // Nothing of it reached the files (or, when the disk gave out half way, the rest waits in
    // the journal for the next start): why says what stopped it.
    bool failed = false;
    std::string why;
    // Record files it would have written over but could not read: they keep their bytes and
    // no record of this save was written (the rest of the save was).
    std::vector<std::string> unread;

    bool Whole() const { return !failed && unread.empty(); }
    explicit operator bool() const { return Whole(); }
};

// Writes the batch as one (steps 1-3 above).
SaveOutcome SaveTogether(SavedState& state, const SavedBatch& batch);
// The same, for the records' repair: a record of the batch that cannot be read is not left
// alone but set aside as NAME.damaged as its new value is written (and so by the start that
// finishes the save after a kill).
SaveOutcome SaveOverDamaged(SavedState& state, const SavedBatch& batch);
// The same, true when it was whole.
bool WriteTogether(SavedState& state, const SavedBatch& batch);

// The record files of the batch that are there but cannot be read: what SaveTogether would
// leave alone, for the screens to say so before the save.
std::vector<std::string> UnreadRecords(const SavedState& state, const SavedBatch& batch);
// Every record file that is there but cannot be read (the records screen's list).
std::vector<std::string> UnreadRecords(const SavedState& state);

// What the start found.
enum class JournalAtStart {
    None,        // no journal: the last save finished
    Applied,     // a save a kill interrupted, finished now
    Unfinished,  // a journal the disk still cannot take: it stays, and saves wait for it
    SetAside,    // a journal the game cannot take, renamed "/SaveJournal.bad", applied in no part
};
// At start: a journal left behind is applied (every file written again from it) and then
// removed. One that is not whole, names a file that is not the game's, holds more entries than
// the game has files or a value its file could not hold is set aside unapplied.
JournalAtStart FinishInterruptedSave(SavedState& state);

// The journal's text, and its reading back: nothing unless the text is a whole journal of at
// most GameFileCount() entries, each naming one of the game's files (rules/GameFiles.h) and
// holding a value of that file's form within kMostSavedBytes, with its exact length. The
// writer refuses (empty text) what the reader would refuse.
std::string JournalText(const SavedBatch& batch);
std::optional<SavedBatch::Values> ReadJournal(std::string_view text);

}  // namespace vellary::rules
