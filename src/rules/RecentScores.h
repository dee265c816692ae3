#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/SavedState.h"

// The recent-games history: the final scores of the last finished single-player games, kept in
// "/RecentScores.txt" (saved::kRecentScores) beside the lifetime records, for the records
// screen's chart. The lifetime-record files are not touched by any of this.
namespace vellary::rules {

// How many finished games the history keeps; the oldest drops out first.
inline constexpr int kRecentGames = 20;

// The kept scores, oldest first; empty when the file is missing. A line that is not a final
// score (an integer 0-300) is damaged and skipped; the others are kept.
std::vector<std::int32_t> ReadRecentScores(const SavedState& state);

// Adds one finished game's final score after the kept ones, dropping the oldest beyond
// kRecentGames, and rewrites the whole file in one atomic write (damaged lines are not written
// back). Call it once per finished game, when its lifetime records are written. False, and the
// history unchanged, when the write fails or score is not a final score (0-300).
bool AppendRecentScore(SavedState& state, std::int32_t score);
// The history's whole text once score is added (the same text AppendRecentScore writes), for a
// save that writes it together with the records; nothing when score is not a final score.
std::optional<std::string> RecentScoresWith(const SavedState& state, std::int32_t score);

// Empties the history (the records reset does this with the records).
bool ClearRecentScores(SavedState& state);

}  // namespace vellary::rules
