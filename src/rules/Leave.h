#pragma once

#include <array>
#include <string>

// A leave: the pins still standing after a ball, by rack spot (k = 0 the head pin, 1-2 the
// second row, 3-5 the third, 6-9 the back row, each row from +x to -x as the lane racks it).
namespace vellary::rules {

inline constexpr int kRackPins = 10;
using Leave = std::array<bool, kRackPins>;
// Ten pins standing: a frame's first ball.
inline constexpr Leave kFullRack{true, true, true, true, true, true, true, true, true, true};

// A split, as bowling's rules define it: the head pin is down, and either at least one pin is
// down between two or more that stand (7-9, 3-10, 7-10, 2-7) or at least one pin is down
// immediately ahead of two or more that stand (5-6 behind the 3, 7-8 behind the 4). "Between"
// is across the lane: the rack stands in seven files (7 | 4 | 2 8 | 1 5 | 3 9 | 6 | 10) and a
// file with every pin down between the outermost standing pins parts them, so the sleepers
// 2-8 and 3-9 (one file) and neighbours such as 6-10 or 4-7 are no splits.
bool IsSplit(const Leave& standing);

// The bowler's number of a rack spot. Seen from the foul line the 2, 4 and 7 stand on the
// left and the 3, 6 and 10 on the right; the lane's +x is the bowler's right, so spot 1 (+x)
// is the 3 pin and spot 9 (the back row's -x corner) the 7.
int BowlerNumber(int spot);
// The rack spot of a bowler's pin number, 1-10.
int SpotOf(int number);

// The leave as bowlers write it, in their pin numbers (1 the head pin, 7 and 10 the back
// corners): "7-10", "10"; "" when every pin is down.
std::string LeaveName(const Leave& standing);

int PinsStanding(const Leave& standing);

}  // namespace vellary::rules
