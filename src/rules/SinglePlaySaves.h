#pragma once

#include <cstdint>
#include <optional>

#include "rules/LifetimeRecords.h"
#include "rules/PinFiles.h"
#include "rules/PlayerScore.h"
#include "rules/SavedState.h"
#include "rules/ScoreSheet.h"

// The single-player screen's saved game: what it creates when it opens, the test that offers a
// saved game, the reads of a new and of a continued game, and the writes when it is left. All of
// it goes through the one-value files of rules/SavedFiles.h; the score-sheet and pin files use
// the single-player prefixes ("/Score", "/Pin").
namespace vellary::rules {

// The game values the leave button saves and a continued game reads back.
struct SavedGame {
    // Restarts already used in the next roll (0-2).
    std::int32_t BackCnt = 0;
    // Index of the next roll.
    std::int32_t GameRound = 0;
    // Pins down after the frame's first roll, for a next roll that is a second roll.
    std::int32_t FallCntBefore = 0;
    PlayerScore score;
    // The rack the pin files hold for the next roll, read with the values.
    Leave pins = kFullRack;
};

// A continued game: its values and the score sheet as far as it was played.
struct ContinuedGame {
    SavedGame game;
    // The rolls already played, read from their board cells' files.
    ScoreSheet sheet;
};

// Screen setup (and every new game): creates each of the 21 score-sheet files that is missing,
// empty; an existing file keeps its mark. True when all of them exist afterwards.
bool CreateScoreSheetFiles(SavedState& state);

// Screen setup, after the new game it starts underneath: if "/BackCnt.txt" exists its value is
// returned (the screen takes it as BackCnt and shows 2 - BackCnt), otherwise it is created "0"
// and nothing is returned; then the other eight game-state files ("/GameRound.txt" ..
// "/SpareBefore.txt") are created "0" where missing. "/Initial.txt" and its two markers are
// never created here.
std::optional<std::int32_t> OpenGameStateFiles(SavedState& state);

// What the screen shows when it opens, after OpenGameStateFiles.
enum class SinglePlayOpening {
    // "/Initial.txt" is missing: the first visit, the three tutorial pages.
    Tutorial,
    // Nothing to continue: a new game starts at once.
    NewGame,
    // The continue prompt: a game saved by the leave button can be continued.
    OfferContinue,
    // A game was left to continue but its files cannot be read (damaged, not readable, not
    // regular files), or do not make a game play can reach: the prompt says so and offers a
    // new game; the files stay as they are until one is played.
    Damaged,
};

// The tutorial and continue test. A game is offered when "/Initial.txt" reads as an integer
// other than 0, "/GameRound.txt" as one other than 0 (a game left before its first roll ended
// is never offered), both markers "/Initial2.txt" and "/Initial3.txt" exist, the saved game is
// one that play can reach (SavedGameReachable) and its cells carry it (SheetCarries).
SinglePlayOpening ChooseSinglePlayOpening(const SavedState& state);
// The same test on the saved game as already read (ReadSavedGame).
SinglePlayOpening ChooseSinglePlayOpening(const SavedState& state, const SavedGame& game);

// The nine game values read back in their saving order ("/BackCnt.txt", "/GameRound.txt",
// "/FallCntBefore.txt", "/CurrentScore.txt", "/Strike.txt", "/Spare.txt", "/StrikeBefore.txt",
// "/StrikeBefore2.txt", "/SpareBefore.txt"), then the ten pin files; a damaged file reads as
// its default.
SavedGame ReadSavedGame(const SavedState& state);

// True when play can leave a game in this state: the score record and index pass
// SavedGameInRange, BackCnt is 0-2, and before a second roll (odd GameRound) exactly
// FallCntBefore of the ten pins are down, so the rack the player faces is the one the score
// expects.
bool SavedGameReachable(const SavedGame& game);

// True when the sheet read back from a saved game's cells (ReadContinuedSheet) is the game its
// values say: the sheet scores the saved record and goes on at the saved index with the saved
// pins before. The sheet is the game's only score, so a save whose cells and values disagree (a
// file edited or damaged, or written by a kill between them) is not offered.
bool SheetCarries(const ScoreSheet& sheet, const SavedGame& game);

// The new game of Initialize: creates the missing score-sheet files (existing ones keep their
// marks until their rolls are played again), then reads the six lifetime records.
LifetimeRecords OpenNewGame(SavedState& state);

// The continued game of Initialize: the nine values (ReadSavedGame), then the sheet of the
// rolls played before GameRound, read from the score-sheet files along the game's own path
// (ScoreSheet::FromMarks): a frame's second cell after a strike in frames 1-9 was not played,
// and in the tenth frame the bonus balls are read from "10-2" after a strike and "10-3" after a
// spare, as the board wrote them. A cell the game did not reach is not read, so a mark an
// earlier game left in its file never shows; nor is anything after a file that holds no mark
// its cell can have. The lifetime records are read by the caller with ReadLifetimeRecords.
ContinuedGame ReadContinuedGame(const SavedState& state);
// The sheet alone, for a game whose values are already read.
ScoreSheet ReadContinuedSheet(const SavedState& state, std::int32_t GameRound);

// A game under way: once its first ball rolls the sheet and pin files no longer hold the saved
// game, so "/Initial.txt" becomes "0" (where it reads other than 0) before the roll's count
// rewrites them; the nine game values stay as they were. True when nothing is offered
// afterwards.
bool WithdrawSavedGame(SavedState& state);

// The leave button's save once the result is showing: "0" to the twelve game-state files
// ("/Initial.txt", "/Initial2.txt", "/Initial3.txt", "/BackCnt.txt" .. "/SpareBefore.txt") in
// that order, then "1" to the ten pin files. The next visit starts a new game without a prompt.
// Written together (rules/SaveJournal.h). True when every write succeeded.
bool SaveFinishedGame(SavedState& state);

// The leave button's save during a game: "1" to "/Initial.txt", "0" to "/Initial2.txt" and
// "/Initial3.txt", then BackCnt, GameRound, FallCntBefore, CurrentScore, Strike, Spare and the
// flags StrikeBefore, StrikeBefore2, SpareBefore to their files in that order; then, only when
// GameRound is even (the next roll opens a frame on a fresh rack), "1" to the ten pin files. On
// an odd GameRound the pin files keep what the last roll wrote: the rack the second roll faces.
// Written together. True when every write succeeded.
bool SaveGameInProgress(SavedState& state, const SavedGame& game);

// The values of the two saves above, for a save that writes them with others.
SavedBatch FinishedGameBatch();
SavedBatch GameInProgressBatch(const SavedGame& game);

// NoBtnClk's writes: the six lifetime records (with the final score into the recent-games
// history when ResultChk), then the finished game's values when ResultChk, else the game in
// progress, all written together (rules/SaveJournal.h): a kill while the screen is left never
// leaves records that disagree with each other or a saved game half old and half new.
// alongside joins the save after the records (a finished game's history line).
SaveOutcome SaveOnLeave(SavedState& state, const LifetimeRecords& records, bool ResultChk,
                        const SavedGame& game, const SavedBatch& alongside = {});
// The same save's values.
SavedBatch LeaveBatch(const SavedState& state, const LifetimeRecords& records, bool ResultChk,
                      const SavedGame& game, const SavedBatch& alongside = {});

}  // namespace vellary::rules
