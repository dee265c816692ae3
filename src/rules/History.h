#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Leave.h"
#include "rules/SaveJournal.h"
#include "rules/SavedState.h"
#include "rules/ScoreSheet.h"

// The roll history: one line of JSON a finished game in "/History.jsonl" beside the lifetime
// records, every finished single-player game and the player's side of every finished match
// against the computer, oldest first, the last kHistoryGames kept. The records screen's
// statistics are read from it (rules/Statistics.h).
//
// A line, with its fields in this order (a reader takes them in any order and skips others):
//   {"date":"2026-12-24","mode":"SinglePlay","score":187,
//    "rolls":[10,7,3,9,0,...],"leaves":[[],[10],[7,10],null,...]}
//   date:   the day the game ended, "YYYY-MM-DD" (a month 01-12, a day 01-31)
//   mode:   "SinglePlay" or "AIPlay"
//   score:  the final score, 0-300
//   rolls:  the pins each ball knocked down, in order (a spare's second ball is what it took)
//   leaves: for each of the ten frames, the pins standing after its first ball in the
//           bowlers' numbers ([] after a strike), or null where it was not kept (a game
//           continued from a folder of an older version)
// A line that is not such a game (not JSON, a field missing or of the wrong kind, a date or
// mode not of those forms, a score beyond 0-300, rolls that do not make a whole
// game, a leave that does not fit its first ball) is damaged: it is skipped and counted. A
// history with a damaged line is not written over (rules/SaveJournal.h): the records screen
// says so, and its repair keeps the lines it can read.
namespace vellary::rules {

inline constexpr int kHistoryGames = 500;

// "YYYY-MM-DD", a month 01-12 and a day 01-31: the day a line of the history or the practice
// log was played.
bool IsDay(std::string_view date);

// The lines of a file of JSON lines that hold something: a "\r" before a line end dropped,
// empty and blank lines left out (they are neither entries nor damage).
std::vector<std::string_view> SavedLines(std::string_view text);

// Whether every line of a history's text is a game (ParseHistory skips none).
bool WholeHistory(std::string_view text);

inline const SavedFile kHistoryFile{"/History.jsonl", ValueForm::Lines, "",
                                    std::numeric_limits<std::int32_t>::min(), &WholeHistory};

struct HistoryGame {
    std::string date;
    std::string mode;
    std::int32_t score = 0;
    std::vector<std::int32_t> rolls;
    std::array<std::optional<Leave>, 10> leaves{};
};

struct History {
    std::vector<HistoryGame> games;  // oldest first
    int damaged = 0;                 // lines skipped
    // The file is there but could not be read at all (not a regular file, not readable, too
    // large to be a history): no game of it is known.
    bool unreadable = false;
};

// One game as its line (no line end).
std::string HistoryLine(const HistoryGame& game);
// The game a line holds; nothing when the line is damaged.
std::optional<HistoryGame> ParseHistoryLine(std::string_view line);
// Every line of a history file; empty lines are neither games nor damage.
History ParseHistory(std::string_view text);
// The history on disk; an empty one when the file is missing, or cannot be read (unreadable).
History ReadHistory(const SavedState& state);

// The whole history file with game added after the kept games, the oldest dropped beyond
// kHistoryGames, damaged lines left out. What a finished game's records write to
// kHistoryFile.
std::string HistoryTextWith(const SavedState& state, const HistoryGame& game);
// Adds one finished game to a save that writes it with others (a finished game's records, a
// finished match's cleared set and win counts): the whole file, rewritten with them.
void AddToHistory(SavedBatch& batch, const SavedState& state, const HistoryGame& game);
// Adds one finished game by itself: the whole file rewritten at once (one atomic write). False,
// and the history unchanged, when the write fails. A game goes into the history once, by one
// of these two.
bool AppendToHistory(SavedState& state, const HistoryGame& game);
// The records reset empties it.
bool ClearHistory(SavedState& state);

// Each roll's pins down from a finished sheet's marks; the rolls stop where the marks do.
std::vector<std::int32_t> RollsFromMarks(const ScoreMarks& marks);

// Frames from rolls: each frame's first ball and its second where it has one (a strike in
// frames 1-9 has none; the tenth frame's bonus balls are not frames). Nothing when the rolls
// do not make a whole game: a count beyond the rack, a missing or extra ball.
struct FrameRolls {
    std::int32_t first = 0;
    std::optional<std::int32_t> second;
};
std::optional<std::array<FrameRolls, 10>> FramesOf(const std::vector<std::int32_t>& rolls);

}  // namespace vellary::rules
