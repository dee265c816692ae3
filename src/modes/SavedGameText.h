#pragma once

#include <cstdint>
#include <string>

namespace vellary::modes {

// Where a saved game goes on, as the continue prompt names it: "Frame 5, roll 2". The tenth
// frame's rolls are counted 1 to 3: after a strike at its first roll the next ball is roll 2,
// after a spare the bonus ball is roll 3. tenthStrike: the tenth frame opened with a strike
// (the player's StrikeBefore at roll index 20).
std::string FrameAndRoll(std::int32_t GameRound, bool tenthStrike);

}  // namespace vellary::modes
