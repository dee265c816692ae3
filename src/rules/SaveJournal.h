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
// A journal that a kill left behind holds values that were all meant to land: the game applies
// it when it opens its data folder, before anything reads a saved value
// (FinishInterruptedSave), so the files never disagree with each other for longer than a start.
namespace vellary::rules {

// The journal's own file in the data folder.
inline const SavedFile kSaveJournal{"/SaveJournal.txt", ValueForm::Integer, ""};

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

// Writes the batch as one (steps 1-3 above). True when every write succeeded. When even the
// journal cannot be written (a full disk), the files are still written one by one, as they
// would be without it, and the result is false.
bool WriteTogether(SavedState& state, const SavedBatch& batch);

// At start: a journal left behind is applied (every file written again from it) and then
// removed; a journal that is not whole, or that names a file outside the data folder, is
// removed unread. False when a journal was there and could not be applied.
bool FinishInterruptedSave(SavedState& state);

// The journal's text, and its reading back: nothing unless the text is a whole journal whose
// every name is a plain file name of the data folder ("/" then letters, digits, "_", "-" and
// dots, never ".."), each value with its exact length.
std::string JournalText(const SavedBatch& batch);
std::optional<SavedBatch::Values> ReadJournal(std::string_view text);

}  // namespace vellary::rules
