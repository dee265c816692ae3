#pragma once

#include <cstdint>
#include <optional>

namespace vellary::rules {

// Where a lane's game stands between two balls: the index of the next roll, the pins the rack
// holds down for it and the restarts used. One game (rules::Game) or one match (rules::Match)
// owns it; the throw reads the index and counts the restarts, the count moves it on.
struct RollState {
    // Index of the next roll (rules/PlayerScore.h): 0-17 frames 1-9, 18-19 the tenth, 20-22
    // its bonus balls.
    std::int32_t GameRound = 0;
    // Pins down after the frame's first ball, for a second ball (odd GameRound).
    std::int32_t FallCntBefore = 0;
    // Restarts used in this roll, 0-2; the count starts them again.
    std::int32_t BackCnt = 0;
    // Pins down on the rack after the last ball counted: the frame so far, 0-10.
    std::int32_t FallCnt = 0;
    // A continued game's rack: the pins its files held down, hidden at their spots. The first
    // ball's count adds them in place of FallCntBefore.
    std::optional<std::int32_t> FallCnt3;

    // The ball just counted felled fell pins: FallCnt becomes the frame's pins down (with the
    // first ball's on a second ball, or with a continued rack's), and the restarts start
    // again. Returns FallCnt.
    std::int32_t Count(std::int32_t fell);
    // While a ball rolls, live pins lie on the lane: the pins down in the frame so far.
    std::int32_t DownSoFar(std::int32_t live) const;
    // The index moves on to the next roll of a one-player game (rules::NextRound); true when
    // a fresh rack must stand for it.
    bool NextRound();
};

}  // namespace vellary::rules
