#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/Ui.h"
#include "modes/SheetLeaves.h"
#include "rules/PlayerScore.h"
#include "rules/SavedFiles.h"
#include "rules/SavedState.h"
#include "rules/ScoreSheet.h"

namespace vellary::modes {

// A player's score sheet over the lane: the mark of every roll in 21 cells, the strike, spare
// and score totals, and under each frame its running total once the frame's bonus rolls are
// known. A view of the game's sheet (rules::ScoreSheet), shown again after every roll; the
// roll's cell also goes into its score-sheet file, so a continued game shows its marks again.
//
// The board is always there: it opens and closes by making its panel and texts opaque or
// fully transparent, never by hiding them.
class ScoreBoard {
  public:
    // One sheet: its cell files (prefix + k + ".txt") and the suffix its tags carry. The match
    // screens keep two sheets on one panel: " (1)" names the second player's ("1-1 (1)").
    explicit ScoreBoard(host::Ui& ui, rules::SavedState& state,
                        std::string_view filePrefix = rules::saved::kScorePrefix,
                        std::string tagSuffix = "");

    // Finds the panel, the cells, the totals and the board's own labels ("BoardDecor0", ...).
    void Find();
    static std::vector<std::string> Tags(const std::string& tagSuffix = "");

    void ScoreBoardSetEnable();
    void ScoreBoardSetDisable();
    bool Open() const { return open_; }

    // The roll of index g just went on sheet: its cell's mark into the cell's file, then the
    // sheet shown. The cell written, 0-20; written false when its file could not be.
    int Played(const rules::ScoreSheet& sheet, std::int32_t g, bool& written);
    // A new game: empty cells and totals, no rings. The score-sheet files keep their marks until
    // their rolls are played again.
    void Clear();
    // The sheet's marks in their cells, its strike, spare and score, and under each frame its
    // total, blank until the frame's bonus balls are known.
    void Show(const rules::ScoreSheet& sheet);
    // Each full-rack ball that left a split shows its count in a ring, as paper sheets mark it,
    // from what the sheet's leaves say that ball left standing (no ring where they do not know).
    void ShowSplits(const SheetLeaves& leaves);
    // The marks the cells show.
    const rules::ScoreMarks& Marks() const { return marks_; }

    std::array<host::Element, rules::saved::kScoreCells> BoardFrame{};
    std::array<host::Element, 10> Total{};  // "Total1" .. "Total10"
    host::Element Panel, BoardStrike, BoardSpare, BoardScore;
    // The split rings of the cells a full-rack ball can take ("Split1-1" ... "Split9-1",
    // "Split10-1", "Split10-2", "Split10-3"); none for the other cells.
    std::array<host::Element, rules::saved::kScoreCells> Split{};
    // The 21 score-sheet file paths, by cell.
    std::array<std::string, rules::saved::kScoreCells> ScoreRecord;

    // Open and closed colours of the panel and of the texts.
    static constexpr host::Color kPanelOpen{1, 1, 1, 1};
    static constexpr host::Color kPanelClosed{1, 1, 1, 0};
    static constexpr host::Color kTextOpen{0.2f, 0.2f, 0.2f, 1};
    static constexpr host::Color kTextClosed{0.2f, 0.2f, 0.2f, 0};
    // "X" and "/" on the open board: the accent pink.
    static constexpr host::Color kMarkOpen = host::kAccent;

  private:
    void SetColors(host::Color panel, host::Color text, bool open);

    host::Ui& ui_;
    rules::SavedState& state_;
    std::string prefix_;
    std::string suffix_;
    std::vector<host::Element> decor_;
    std::vector<host::Color> decorColor_;
    // What the cells show, kept as they were shown: the colours follow the marks.
    rules::ScoreMarks marks_{};
    bool open_ = false;
};

}  // namespace vellary::modes
