#pragma once

#include <cstdint>

namespace vellary::lane {

// Where this lane's strike line lies against the wind: the direction that strikes best at a
// spin is (1 - Spin) + StrikeLineOffset(Spin). The offsets come from scenes/StrikeLine.json,
// which the skill tool's aim search writes from the lane (tools/make_strike_line) and the
// build compiles in; between its spins the offset runs straight, past the outer ones it
// holds.
float StrikeLineOffset(float Spin);
// The lane the table was searched on (the simulator's LaneFingerprint): a table whose
// fingerprint is not the lane's own is out of date.
std::uint64_t StrikeLineFingerprint();

}  // namespace vellary::lane
