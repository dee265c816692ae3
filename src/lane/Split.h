#pragma once

#include <array>
#include <string>

#include "lane/LaneDef.h"

namespace vellary::lane {

// A split, as bowlers call it: the head pin is down and the pins left standing fall apart into
// two or more groups with a felled pin between them. Two standing pins hold together when one
// stands diagonally behind the other in the next row (a ball or a pin deflected off the front
// one can take the back one), or directly behind it two rows back (the "sleeper", 2-8 or 3-9).
// Neighbours in one row are not held together: their front pin is down between them, so 4-5
// and 7-8 split, as do 7-10, 4-6 and the baby splits 2-7 and 3-10.
//
// standing[k]: pin k (rack order, head pin 0) still up.
bool IsSplit(const std::array<bool, kPinCount>& standing);
// The leave as bowlers write it, in their pin numbers (1 the head pin, 7 and 10 the back
// corners): "7-10", "10"; "" when every pin is down.
std::string LeaveName(const std::array<bool, kPinCount>& standing);

}  // namespace vellary::lane
