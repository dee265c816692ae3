#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/PlayerScore.h"
#include "rules/SaveJournal.h"
#include "rules/SavedState.h"

// The records screen's repair of lifetime records that cannot be read (rules/GameFiles.h). The
// player asks for it; it is the one thing that replaces a record file the game did not read.
namespace vellary::rules {

struct RepairedRecords {
    // Rebuilt from the history, which holds every game they count.
    std::vector<std::string> rebuilt;
    // Set aside as NAME.damaged (the name that file now has, beside it) and started afresh.
    std::vector<std::string> setAside;
    SaveOutcome outcome;
};

// Each record file that cannot be read is renamed NAME.damaged (NAME.damaged2 ... when that is
// taken), so its bytes stay; then, all together, the single-player records, the recent games
// and their average are rebuilt from the history where its single-player games are every game
// the readable records count (their number, total and best agree), and every other one starts
// at its default. A history that cannot be read whole keeps the games it can read.
RepairedRecords RepairRecords(SavedState& state);

// Gives a record file that cannot be read another name beside it (NAME.damaged, or
// NAME.damaged2 ... when that is taken), so its bytes stay when a new one is written: the
// repair and the records reset do it. The new name, or "" when the rename failed.
std::string SetAside(SavedState& state, const SavedFile& file);

// The single-player score of a game from its balls, as play scores it.
PlayerScore ScoreOfRolls(const std::vector<std::int32_t>& rolls);

}  // namespace vellary::rules
