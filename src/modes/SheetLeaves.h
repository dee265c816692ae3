#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/History.h"
#include "rules/Leave.h"
#include "rules/SavedFiles.h"
#include "rules/SavedState.h"
#include "rules/ScoreSheet.h"

namespace vellary::modes {

// What a score sheet's balls on a fresh rack left standing, by sheet cell: a frame's first
// ball, and the tenth frame's bonus balls that had all ten pins to aim at. The sheet marks a
// split from it, and a finished game's history takes each frame's leave from it.
//
// Kept beside the sheet's cells in a file of its own, rewritten whole after every roll of the
// sheet: the cells' prefix with "Leaves.txt" for "Score" ("/Leaves.txt", "/A1_Leaves.txt",
// "/D2_Leaves.txt"). 21 lines, one a cell: ten characters, "1" for a pin standing and "0" for
// one down in rack order (head pin first), or empty where the cell's ball was no fresh rack or
// is not known. A folder of an older version has no such file: every cell is then unknown,
// which marks nothing and fails nothing.
class SheetLeaves {
  public:
    SheetLeaves(rules::SavedState& state, std::string_view cellPrefix);

    // The roll just made on this sheet, written into its cell: its leave when it was thrown at
    // a fresh rack (GameRound g even), nothing otherwise. False when the file was not written.
    [[nodiscard]] bool Roll(int cell, std::int32_t g, const rules::Leave& standing);
    // A continued game: the cells as the file holds them.
    void Restore();

    // The leave of a cell's ball, when it was a fresh rack and is known; only a leave that
    // fits the cell's mark (as many pins down as the mark counts) is given, so an old game's
    // line under a new mark never shows.
    std::optional<rules::Leave> At(int cell, std::string_view mark) const;
    // Each frame's first-ball leave for the history, by the sheet's marks.
    std::array<std::optional<rules::Leave>, 10> FrameLeaves(const rules::ScoreMarks& marks) const;

    const rules::SavedFile& File() const { return file_; }

  private:
    rules::SavedState& state_;
    rules::SavedFile file_;
    std::array<std::optional<rules::Leave>, rules::saved::kScoreCells> cells_{};
};

// A finished game of one sheet as its history line keeps it: each ball's pins from the sheet's
// marks, each frame's first-ball leave where the sheet knows it.
rules::HistoryGame FinishedGame(std::string date, std::string mode, std::int32_t score,
                                const rules::ScoreMarks& marks, const SheetLeaves& leaves);

}  // namespace vellary::modes
