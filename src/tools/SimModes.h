#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/SimRoll.h"
#include "tools/SimSkill.h"

namespace vellary::tools {

// What `vellary sim` was asked for: one roll, or one of its modes (the grid, the bench, the
// skill, the computer's games, the realism run, the strike line's table).
struct SimOptions {
    SimThrow shot;
    bool json = false;
    bool grid = false;
    int steps = 21;
    std::string out, png;
    int bench = 0;
    bool aimed = false;  // --direction or --power given: the bench throws that one throw
    bool spinGiven = false;
    bool skill = false;
    bool uniform = false;  // --skill uniform: a careless thrower
    float sigma = 0;
    int rolls = 200;
    std::uint64_t seed = 1;
    int threads = 0;   // one a processor core
    int computer = 0;  // --computer: the level, or -1 for all five
    int games = 0;
    int realism = 0;
    std::string strikeLineTable;  // --strike-line-table: where to write the strike line
    std::vector<SkillAim> aims;   // --aims: the realism run's strike line, not searched
    SkillSearch search;
    SimSettings settings;
};

// Runs the roll or the mode asked for and prints what it found; the exit code: 0 done, 1 the
// lane could not be read or an output file not written.
int RunSimulator(const SimOptions& o);

}  // namespace vellary::tools
