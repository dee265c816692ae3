#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Match.h"
#include "rules/PinFiles.h"
#include "rules/SaveJournal.h"
#include "rules/SavedState.h"
#include "rules/ScoreSheet.h"

// The two match screens' saved matches: the versus-computer screen's "A_" set and the
// two-player screen's "D_" set. Both hold the same values under their own names; the "D_" set
// also keeps the picked level. Same mechanism as the single-player files (rules/SavedFiles.h):
// one value a file, a damaged file reads as its default.
namespace vellary::rules {

// One player's files in a set, n counting from 1: "/A_CurrentScore<n>.txt", "/A_Strike<n>.txt",
// "/A_Spare<n>.txt", "/A_StrikeBefore<n>.txt", "/A_StrikeBefore<n>_2.txt",
// "/A_SpareBefore<n>.txt", and the sheet's cells "/A<n>_Score" k ".txt".
struct PlayerFiles {
    SavedFile CurrentScore, Strike, Spare, StrikeBefore, StrikeBefore_2, SpareBefore;
    std::string cellPrefix;  // "/A1_Score"

    SavedFile Cell(int k) const;
};

// One screen's files.
struct MatchFiles {
    SavedFile Initial, Initial2, Initial3;
    SavedFile BackCnt, GameRound, FallCntBefore, PlayOrder;
    // "/D_Level.txt" on the two-player screen (created "1"); none against the computer.
    std::optional<SavedFile> Level;
    // "/P_Players.txt" on a set whose matches may have fewer players than it has files for
    // (created "4"): how many bowl the saved match, written after the level.
    std::optional<SavedFile> Bowlers;
    std::vector<PlayerFiles> players;
    std::string pinPrefix;  // "/A_Pin"

    // The value files in the order the leave writes "0" after the result ("/A_Initial.txt" ..
    // "/A_PlayOrder.txt"; 19 for two players).
    std::vector<const SavedFile*> FinishedOrder() const;
    SavedFile Pin(int k) const;
};

// The files of set "A" for players, with the pin files pinPrefix and, with level, a level file
// ("/A_Level.txt"). The turn file ("/A_PlayOrder.txt") is a flag for two players ("1" player
// 2's turn) and the player's number, 0 the first, for more.
MatchFiles MatchFilesFor(const std::string& set, int players, std::string_view pinPrefix,
                         bool level);

// "/A_Initial.txt", "/A1_Score" k ".txt", "/A_Pin" k ".txt", ...
const MatchFiles& AIPlayFiles();
// "/D_Initial.txt", "/D1_Score" k ".txt", "/D_Pin" k ".txt", "/D_Level.txt", ...
const MatchFiles& DualPlayFiles();
// The party's set: four players' files "/P_CurrentScore1.txt" .. "/P4_Score20.txt", the pins
// "/P_Pin" k ".txt", "/P_Level.txt" and "/P_Players.txt" (3 or 4 bowl); the turn file holds the
// player's number.
const MatchFiles& PartyPlayFiles();

// The values a leave saves and a continue reads back.
struct SavedMatch {
    std::int32_t BackCnt = 0;
    std::int32_t GameRound = 0;
    std::int32_t FallCntBefore = 0;
    MatchRecord record;      // every player's score and flags, PlayOrder
    std::int32_t Level = 1;  // the two-player screen's level; 1 where the set has no level file
    // The rack the pin files hold for the next roll, read with the values.
    Leave pins = kFullRack;
};

// The match a saved one continues as, its sheets as read back (ReadMatchSheets), and what a
// match in progress saves.
struct MatchSheets;
Match ContinuedMatch(const SavedMatch& saved, const MatchSheets& sheets);
SavedMatch SavedMatchOf(const Match& match, std::int32_t Level);

// Screen start: the 42 cell files created empty where missing; "/A_BackCnt.txt" read when it
// exists (the value is returned: the restart count shows 2 - BackCnt), else created "0"; the
// other value files created where missing, "0" ("/D_Level.txt" "1"). The "Initial" files and
// the pin files are never created here.
std::optional<std::int32_t> OpenMatchFiles(SavedState& state, const MatchFiles& files);

// What a screen finds when it opens.
enum class SavedMatchOffer {
    // Nothing to continue: no "/A_Initial.txt", it reads 0, the match was left at player 1's
    // very first roll ("/A_GameRound.txt" and "/A_PlayOrder.txt" 0), or a marker is missing.
    None,
    // A saved match to continue: every value file reads as its form and the match is one that
    // play can reach (SavedMatchReachable).
    Offered,
    // A match was saved ("/A_Initial.txt" other than 0, both markers there) but a value file is
    // missing or not a value of its form, or the values are not a match play can reach (a file
    // edited or damaged). The screen leaves every file of the set as it is until the player
    // starts a new match, and says once that the saved match could not be read.
    Damaged,
};
SavedMatchOffer ReadMatchOffer(const SavedState& state, const MatchFiles& files);
// The same, with the match as read into saved when it is offered.
SavedMatchOffer ReadMatchOffer(const SavedState& state, const MatchFiles& files, SavedMatch& saved);
// ReadMatchOffer gives Offered.
bool MatchOffered(const SavedState& state, const MatchFiles& files);

// The saved values and the pin files, each damaged file as its default.
SavedMatch ReadSavedMatch(const SavedState& state, const MatchFiles& files);

// True when play can leave a match in this state: the player on turn passes SavedGameInRange at
// the saved index and FallCntBefore, the other player's record is in range, BackCnt is 0-2, the
// level 1-5, and before a second roll exactly FallCntBefore of the pins are down. A match read
// back from edited or damaged files that fails this is not offered.
bool SavedMatchReachable(const SavedMatch& m);

// The sheets of a continued match, one a player: every cell of each, as their files hold them.
// A new match empties all the cell files (EmptyMatchSheets), so each file holds a mark of the
// saved match or nothing: the sheets come back exactly as they were left, player 1's frame
// included while player 2 plays it, and never with a mark of an earlier match.
struct MatchSheets {
    std::vector<ScoreMarks> sheets;
};
// bowlers: how many of the set's players' sheets to read (all of them when not given).
MatchSheets ReadMatchSheets(const SavedState& state, const MatchFiles& files,
                            std::optional<std::size_t> bowlers = std::nullopt);
// True when the sheets are the match its values say: each sheet scores its player's saved
// record and the sheet of the player on turn goes on at the saved index with the saved pins
// before. The sheets are the match's only score, so a save whose cells and values disagree is
// not offered.
bool SheetsCarry(const MatchSheets& sheets, const SavedMatch& m);

// A new match: the saved match withdrawn ("/A_Initial.txt" "0" where it exists) and the 42
// cell files emptied, written together, so no kill leaves an offered match with empty sheets.
// True when every write succeeded.
bool EmptyMatchSheets(SavedState& state, const MatchFiles& files);

// A match under way: once its first ball rolls, the lane's files no longer hold the saved
// match, so "/A_Initial.txt" becomes "0" (where it reads other than 0) before the roll's count
// rewrites a cell or a pin file. The next leave saves the match again.
bool WithdrawMatchOffer(SavedState& state, const MatchFiles& files);

// The leave after the result: "0" to the 19 value files in their order, then "1" to the ten
// pin files, written together. The level file is kept.
SavedBatch FinishedMatchBatch(const MatchFiles& files);
bool SaveFinishedMatch(SavedState& state, const MatchFiles& files);

// The leave during a match: "1" to "/A_Initial.txt", "0" to the two markers; BackCnt,
// GameRound, FallCntBefore, CurrentScore1, CurrentScore2, Strike1, Strike2, Spare1, Spare2 (and
// Level where the set has its file) in decimal; StrikeBefore1, StrikeBefore1_2, StrikeBefore2,
// StrikeBefore2_2, SpareBefore1, SpareBefore2, PlayOrder as "1"/"0"; then, only when GameRound
// is even, "1" to the ten pin files (before a second roll they keep the first roll's rack); all
// written together.
SaveOutcome SaveMatchInProgress(SavedState& state, const MatchFiles& files, const SavedMatch& m);

// Matches won against the computer and by it, after a finished match: both counts read (a
// missing file as 0), the winner's raised by one, and both written back, so the tally's two
// files are saved together or not at all; a draw raises neither. Returns the two counts as
// they stand afterwards.
struct WinCounts {
    std::int32_t YouWin = 0, AIWin = 0;
};
// The two counts as their files hold them, each missing or damaged file as 0; creates nothing.
WinCounts ReadWinCounts(const SavedState& state);
WinCounts CountFinishedMatch(SavedState& state, std::int32_t CurrentScore1,
                             std::int32_t CurrentScore2);
// The same counts, their writes added to batch (a finished match's leave writes them with the
// cleared match).
WinCounts FinishedMatchWins(const SavedState& state, std::int32_t CurrentScore1,
                            std::int32_t CurrentScore2, SavedBatch& batch);

}  // namespace vellary::rules
