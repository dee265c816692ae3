#pragma once

#include <array>
#include <cstdint>

#include "host/Input.h"
#include "lane/ThrowController.h"
#include "rules/Leave.h"

namespace vellary::modes {

// The computer's throw: on its turns it stops the same three meters the player stops, after
// waiting about 2.5 s (spin), 2 s (direction) and 1.5 s (power) in each phase, at a value drawn
// anew every frame. Its spin is anywhere in 0.2-0.8 on a frame's first roll and 0.05-0.95 on a
// second; its direction is against the wind its spin makes (1 - Spin), onto the lane's strike
// line (lane::StrikeLineOffset), moved toward the first pin still standing on a second roll, with
// an aim spread of 0.03 x (6 - Level); its power is anywhere in 0.7-1. The level (1-5) sharpens the
// aim; the meters' speed is the screen's.
//
// The versus-computer screen runs Step at the end of each aiming phase on the computer's turns;
// the simulator runs the same Step on every roll of a game the computer plays alone.
class Computer {
  public:
    // input: the frame's time and the random draws; standing: the pins the lane's last count
    // left standing (the game's RollState::Standing, restored with a continued game), read to
    // aim a second roll. Both belong to the screen and outlive the computer.
    Computer(host::Input& input, const rules::Leave& standing);

    // One frame of the computer's turn, after the phase's work moved the meter: the wait
    // grows, the target is drawn, and when the wait is over and the meter is at the target the
    // computer stops it (the throw's TouchFire). Nothing outside the aiming phases.
    void Step(lane::ThrowController& t, std::int32_t Level);

    // When the spin is fixed: PinPosSum from the first pin still standing on a second roll
    // (odd GameRound, the pins as the first roll's count left them), else 0.
    void PinPosCal(std::int32_t GameRound);

    // The direction target within what the meter sweeps: 0-1 and the value the meter has now
    // when it is overshooting an end. The meter turns only after passing an end, so a target
    // beyond one (a spin near 0.05 with only pin 9 standing gives about 1.13) is met at the
    // turning point: the computer always fires its direction.
    static float SweptTarget(float target, float Direction);

    // The aiming offset for each pin: pins on the +x side of the lane get negative offsets,
    // since a larger direction pushes the ball toward -x; 0.06 for each step of 0.35 across.
    static constexpr std::array<float, 10> kPinPos = {0,     -0.06f, 0.06f,  -0.12f, 0,
                                                      0.12f, -0.18f, -0.06f, 0.06f,  0.18f};

    float TimerAI = 0;    // seconds the computer has waited in its current phase
    float RandNum = 0;    // the current phase's target, drawn anew every frame
    float PinPosSum = 0;  // the direction's aiming offset for this roll

  private:
    host::Input& input_;
    const rules::Leave& standing_;
};

}  // namespace vellary::modes
