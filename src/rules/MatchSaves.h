#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "rules/ScoreSheet.h"
#include "rules/Match.h"
#include "rules/SavedState.h"

// The two match screens' saved matches: the versus-computer screen's "A_" set and the
// two-player screen's "D_" set. Both hold the same values under their own names; the "D_" set
// also keeps the picked level. Same mechanism as the single-player files (rules/SavedFiles.h):
// one value a file, a damaged file reads as its default.
namespace vellary::rules {

// One screen's files.
struct MatchFiles {
    SavedFile Initial, Initial2, Initial3;
    SavedFile BackCnt, GameRound, FallCntBefore;
    SavedFile CurrentScore1, CurrentScore2, Strike1, Strike2, Spare1, Spare2;
    SavedFile StrikeBefore1, StrikeBefore1_2, StrikeBefore2, StrikeBefore2_2;
    SavedFile SpareBefore1, SpareBefore2, PlayOrder;
    // "/D_Level.txt" on the two-player screen (created "1"); none against the computer.
    std::optional<SavedFile> Level;
    std::string cellPrefix1, cellPrefix2;  // "/A1_Score", "/A2_Score"
    std::string pinPrefix;                 // "/A_Pin"

    // The 19 value files in the order the leave writes "0" after the result ("/A_Initial.txt"
    // .. "/A_PlayOrder.txt").
    std::array<const SavedFile*, 19> FinishedOrder() const;
    SavedFile Cell1(int k) const;
    SavedFile Cell2(int k) const;
    SavedFile Pin(int k) const;
};

// "/A_Initial.txt", "/A1_Score" k ".txt", "/A_Pin" k ".txt", ...
const MatchFiles& AIPlayFiles();
// "/D_Initial.txt", "/D1_Score" k ".txt", "/D_Pin" k ".txt", "/D_Level.txt", ...
const MatchFiles& DualPlayFiles();

// The values a leave saves and a continue reads back.
struct SavedMatch {
    std::int32_t BackCnt = 0;
    std::int32_t GameRound = 0;
    std::int32_t FallCntBefore = 0;
    MatchRecord record;      // both scores and flags, PlayOrder (RoundChk is not saved)
    std::int32_t Level = 1;  // the two-player screen's level; 1 where the set has no level file
};

// Screen start: the 42 cell files created empty where missing; "/A_BackCnt.txt" read when it
// exists (the value is returned: the restart count shows 2 - BackCnt), else created "0"; the
// other value files created where missing, "0" ("/D_Level.txt" "1"). The "Initial" files and
// the pin files are never created here.
std::optional<std::int32_t> OpenMatchFiles(SavedState& state, const MatchFiles& files);

// The continue test: "/A_Initial.txt" exists and reads other than 0, "/A_GameRound.txt" or
// "/A_PlayOrder.txt" reads other than 0 (a match left at player 1's very first roll is not
// offered, one left on player 2's first roll is), both markers exist, and the saved match is
// one that play can reach (SavedMatchReachable).
bool MatchOffered(const SavedState& state, const MatchFiles& files);

// The saved values, each damaged file as its default.
SavedMatch ReadSavedMatch(const SavedState& state, const MatchFiles& files);

// True when play can leave a match in this state: the player on turn passes SavedGameInRange at
// the saved index and FallCntBefore, the other player's record is in range, BackCnt is 0-2, the
// level 1-5, and before a second roll exactly FallCntBefore of the pin files read 0. A match
// read back from edited or damaged files that fails this is not offered.
bool SavedMatchReachable(const SavedState& state, const MatchFiles& files, const SavedMatch& m);

// The two sheets of a continued match: every cell of both, as their files hold them. A new
// match empties all 42 files (EmptyMatchSheets), so each file holds a mark of the saved match
// or nothing: the sheets come back exactly as they were left, player 1's frame included while
// player 2 plays it, and never with a mark of an earlier match.
struct MatchSheets {
    ScoreMarks sheet1, sheet2;
};
MatchSheets ReadMatchSheets(const SavedState& state, const MatchFiles& files);

// A new match: the 42 cell files emptied. True when every write succeeded.
bool EmptyMatchSheets(SavedState& state, const MatchFiles& files);

// The leave after the result: "0" to the 19 value files in their order, then "1" to the ten
// pin files. The level file is kept.
bool SaveFinishedMatch(SavedState& state, const MatchFiles& files);

// The leave during a match: "1" to "/A_Initial.txt", "0" to the two markers; BackCnt,
// GameRound, FallCntBefore, CurrentScore1, CurrentScore2, Strike1, Strike2, Spare1, Spare2 (and
// Level where the set has its file) in decimal; StrikeBefore1, StrikeBefore1_2, StrikeBefore2,
// StrikeBefore2_2, SpareBefore1, SpareBefore2, PlayOrder as "1"/"0"; then, only when GameRound
// is even, "1" to the ten pin files (before a second roll they keep the first roll's rack).
bool SaveMatchInProgress(SavedState& state, const MatchFiles& files, const SavedMatch& m);

// Matches won against the computer and by it, after a finished match is left: both files
// created "0" where missing, then the winner's count read, raised by one and written back; a
// draw changes neither. Returns the two counts as they stand afterwards.
struct WinCounts {
    std::int32_t YouWin = 0, AIWin = 0;
};
WinCounts CountFinishedMatch(SavedState& state, std::int32_t CurrentScore1,
                             std::int32_t CurrentScore2);

}  // namespace vellary::rules
