#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the soak and the kill harness check in a data folder: every file holds a value of its
// form, the lifetime records agree with each other and with the history, and a game or match the
// folder offers is whole (its sheets replay to its saved score).
namespace vellary::soak {

// The finished single-player games the folder should hold, oldest first (the soak keeps its own
// tally; the kill harness knows none and passes nothing).
struct Tally {
    bool known = false;
    std::vector<std::int32_t> scores;
    // Versus-computer matches finished with a winner: each adds one to the win tally.
    std::int32_t matches = 0;
};

// The faults found, one line each; empty when the folder is sound.
std::vector<std::string> CheckFolder(const std::string& folder, const Tally& tally);

}  // namespace vellary::soak
