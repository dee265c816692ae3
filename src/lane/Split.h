#pragma once

#include "lane/LaneDef.h"
#include "rules/Leave.h"

// The lane's leaves are the rules' leaves: what the rack leaves standing after a count
// (Lane::PinState) is a rules::Leave, and the split rule and the bowlers' names for it are the
// rules' own (rules/Leave.h), so the sim, the sheets and the records screen read a leave alike.
namespace vellary::lane {

static_assert(kPinCount == rules::kRackPins);

using rules::IsSplit;
using rules::LeaveName;

}  // namespace vellary::lane
