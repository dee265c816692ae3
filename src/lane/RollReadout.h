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
// its curve brings it in from, the side away from the wind's push (Wind, +x for a positive
// one), or on either side without wind; head-on: under a board off; high: 1 to 2 boards;
// light: 4 to 6.4; wide beyond, where its line misses the head pin. "never reached the pins"
// for a ball that left the lane before them.
std::string BoardWords(const RollEntry& entry, float Wind);
// The entry angle in degrees, "in" toward the head pin's line and "out" away from it, and the
// speed at the pins: "1.7° in · 21 km/h".
std::string EntryWords(const RollEntry& entry);
// The leave, its pins named as the rules name them (rules/Leave.h): "strike", "spare",
// "the 10 pin", "7-10 split", "the 6-10", "gutter ball" or "no pins down".
std::string LeaveWords(const RollRecord& roll);
// The three lines together, for the replay's readout; the leave's line once the roll is
// counted.
std::string Readout(const RollRecord& roll);

}  // namespace vellary::lane
