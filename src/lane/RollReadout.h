#pragma once

#include <array>
#include <string>

#include "lane/LaneDef.h"
#include "lane/RollRecord.h"

namespace vellary::lane {

// What a bowler reads off a roll to adjust the next one, in the game's words: where the ball
// met the head pin's line, how it came in, and what it left.

// The board where the ball met the head pin's line, in boards from the head pin, with the side
// and a word for the hit: "3.1 boards right · pocket". Pocket: 2 to 4 boards off on the side
// its curve brings it in from (running toward the head pin's line, or straight); head-on:
// under a board off; high: 1 to 2 boards; light: beyond 4. "never reached the pins" for a ball
// that left the lane before them.
std::string BoardWords(const RollEntry& entry);
// The entry angle (degrees, toward the head pin's line or away) and the speed at the pins.
std::string EntryWords(const RollEntry& entry);
// The leave, its pins named as the rules name them (rules/Leave.h): "strike", "spare",
// "the 10 pin", "7-10 split", "the 6-10", "gutter ball" or "no pins down".
std::string LeaveWords(const RollRecord& roll);
// The three lines together, for the replay's readout.
std::string Readout(const RollRecord& roll);

}  // namespace vellary::lane
