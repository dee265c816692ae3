#pragma once

#include <cstdint>

namespace vellary::lane {

// The throw's phases in their order: each touch moves the throw one phase on, the roll's count
// brings it back to the spin, and the last roll of a game ends it. The game keeps the phase as
// the integer FireCnt (0-3, 4 or more once the game is over), as its saves and dumps show it;
// this names what each value means.
enum class ThrowPhase : std::int32_t {
    Spin = 0,       // the spin meter swings
    Direction = 1,  // the direction arrow swings
    Power = 2,      // the power bar grows; the next touch launches
    Rolling = 3,    // the 8 s roll
    Over = 4,       // the game is over and its result is shown
};

// The phase of a FireCnt: 0-3 are the throw's phases, anything else the game's end.
constexpr ThrowPhase PhaseOf(std::int32_t FireCnt) {
    return FireCnt >= 0 && FireCnt < 4 ? static_cast<ThrowPhase>(FireCnt) : ThrowPhase::Over;
}

// The FireCnt that stands for a phase.
constexpr std::int32_t FireCntOf(ThrowPhase phase) {
    return static_cast<std::int32_t>(phase);
}

}  // namespace vellary::lane
