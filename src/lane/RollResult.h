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
    // The next roll opens a frame: a fresh rack of ten pins stands for it.
    bool freshRack = false;
};

}  // namespace vellary::lane
