#pragma once

#include <array>
#include <optional>
#include <string>

namespace vellary::rules {

// The score sheet's 21 marks, cell k = 0-20 as the board numbers them: frames 1-9 use cells
// 2(n-1) and 2(n-1)+1 ("1-1" .. "9-2"), the tenth frame cells 18, 19 and 20 ("10-1", "10-2",
// "10-3"). A mark is "X", "/", "0"-"9", or empty for a cell not yet played.
using ScoreMarks = std::array<std::string, 21>;

// Each frame's cumulative total, as a paper sheet shows it under the frame's cells: the score up
// to and including that frame. A frame's total appears once every roll it counts is on the
// sheet (a strike waits for the next two balls, a spare for the next one, the tenth frame for
// all of its balls) and every frame before it has its total; until then it is empty.
//
// The marks are read as the board and the calculator write them:
//   - frames 1-9: "X" in the first cell is a strike and the second cell is not a roll (it may
//     still hold an old game's mark, which is ignored); otherwise a count, then "/" or a count;
//   - tenth frame after a strike in "10-1": "10-2" is the first bonus ball ("X" or a count) and
//     "10-3" the second: "X" or a count after an "X" in "10-2", "/" or a count after a count;
//   - tenth frame after a count in "10-1": "/" or a count in "10-2"; after "/" the bonus ball in
//     "10-3" ("X" or a count); after a count the frame is open and "10-3" is not a roll.
// Two counts in one frame are taken as they stand even when they pass nine (the calculator can
// keep a stale second roll and scores it that way). A mark that cannot stand in its cell ("/"
// opening a frame, "X" on a frame's second ball, anything that is not a mark) ends the sheet
// there: that frame and every later one stay empty, so the board never shows a wrong total.
std::array<std::optional<int>, 10> FrameTotals(const ScoreMarks& marks);

}  // namespace vellary::rules
