#pragma once

#include <cstdint>

#include "rules/Leave.h"

namespace vellary::rules {

// What the count of one ball found on the lane, as the lane hands it to the game.
struct RollCount {
    // No pin of the rack lies down at spot k. A pin the frame's first ball felled stands hidden
    // at its spot for the second, so it is among these on a second ball.
    Leave standing{};
    // Pins this ball felled: those lying down at the count.
    std::int32_t fell = 0;
};

}  // namespace vellary::rules
