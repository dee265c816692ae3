#pragma once

#include "lane/BallPath.h"
#include "rules/RollCount.h"

namespace vellary::lane {

// A ball counted, as the throw hands it to its screen: the lane's count (the pins standing, how
// many fell) and how the ball came into the rack.
struct RollResult {
    rules::RollCount count;
    RollEntry entry;
};

// What the end of a roll leaves the throw to do, as the screen's game decided it.
struct RollOutcome {
    // The ball was the game's last: the throw stands at FireCnt 4.
    bool over = false;
    // The rack the next ball faces: ten pins when a frame begins, the ball's leave before a
    // frame's second ball, any leave a screen sets up.
    rules::Leave rack = rules::kFullRack;
};

}  // namespace vellary::lane
