#pragma once

#include <cstdint>

#include "rules/Leave.h"
#include "rules/RollCount.h"
#include "rules/ScoreSheet.h"

namespace vellary::rules {

// Where a lane's game stands between two balls, as the throw reads it. The score sheet of the
// player about to throw is the only score: the index of the next roll and the pins its rack
// holds down are read from it. Besides the sheets the game keeps what the lane's last count
// left standing and the restarts used in this roll. One game (rules::Game) or one match
// (rules::Match) is one.
class RollState {
  public:
    RollState() = default;
    RollState(const RollState&) = default;
    RollState& operator=(const RollState&) = default;
    virtual ~RollState() = default;

    // The sheet of the player about to throw.
    virtual const ScoreSheet& OnTurn() const = 0;

    // Index of the next roll (rules/PlayerScore.h): 0-17 frames 1-9, 18-19 the tenth, 20-22
    // its bonus balls.
    std::int32_t GameRound() const { return OnTurn().NextRound(); }
    // Pins down before the next ball: the frame's first ball's before a second ball, else 0.
    std::int32_t FallCntBefore() const;
    // While a ball rolls, live pins lie on the lane: the pins down in the frame so far.
    std::int32_t DownSoFar(std::int32_t live) const;
    // The rack the next ball faces: what the last ball left before a second ball, ten pins
    // when a frame (or a bonus ball at a full rack) begins.
    Leave NextRack() const;

    // Restarts used in this roll, 0-2; the count starts them again.
    std::int32_t BackCnt = 0;
    // What the lane's last count left standing, or the rack a continued game's pin files hold:
    // the computer aims a second ball at it, the pin files keep it, the next rack is made of it.
    // A pin the frame's first ball felled stands hidden at its spot for the second, so the
    // second ball's count has it among these.
    Leave Standing = kFullRack;

  protected:
    // The ball just counted, as the pins it felled, goes on sheet at the next roll's index.
    void Counted(ScoreSheet& sheet, const RollCount& count);
};

}  // namespace vellary::rules
