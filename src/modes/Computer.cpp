#include "modes/Computer.h"

#include <algorithm>
#include <cmath>

#include "lane/StrikeLine.h"

namespace vellary::modes {

namespace {

// Seconds the computer waits in each phase, give or take kWaitSpread.
constexpr float kSpinWait = 2.5f;
constexpr float kDirectionWait = 2.0f;
constexpr float kPowerWait = 1.5f;
constexpr float kWaitSpread = 0.2f;
// How close the meter must be to the target.
constexpr float kNear = 0.01f;
constexpr float kAimSpreadPerLevel = 0.03f;
// Subtracting the level scales the spread: level 5 aims within 0.03 either way, level 1 within
// 0.15.
constexpr std::int32_t kAimLevels = 6;

}  // namespace

Computer::Computer(host::Input& input, const rules::Leave& standing)
    : input_(input), standing_(standing) {}

// With a target of 1.13, a meter at 0.8 gives 1, while one at 1.02 gives 1.02, a distance of zero.
float Computer::SweptTarget(float target, float Direction) {
    return std::clamp(target, std::min(0.0f, Direction), std::max(1.0f, Direction));
}

void Computer::PinPosCal(std::int32_t GameRound) {
    // Cleared first, so a first roll or an empty rack keeps no offset from an earlier roll.
    PinPosSum = 0;
    if (GameRound % 2 == 0) return;
    for (int k = 0; k < rules::kRackPins; ++k) {
        if (standing_[k]) {
            PinPosSum = kPinPos[k];
            return;
        }
    }
}

void Computer::Step(lane::ThrowController& t, std::int32_t Level) {
    const float dt = input_.DeltaTime();
    // The target first, then the wait's random part, both drawn every frame.
    switch (t.Phase()) {
        case lane::ThrowPhase::Spin: {
            TimerAI += dt;
            RandNum = t.Rolls().GameRound() % 2 == 0 ? input_.Random(0.2f, 0.8f)
                                                     : input_.Random(0.05f, 0.95f);
            const float wait = kSpinWait + input_.Random(-kWaitSpread, kWaitSpread);
            if (TimerAI > wait && std::fabs(t.Spin - RandNum) < kNear) {
                PinPosCal(t.Rolls().GameRound());
                TimerAI = 0;
                t.TouchFire();
            }
            break;
        }
        case lane::ThrowPhase::Direction: {
            TimerAI += dt;
            // Against the wind, onto this lane's strike line.
            const float aim = (1 - t.Spin) + lane::StrikeLineOffset(t.Spin) + PinPosSum +
                              input_.Random(-kAimSpreadPerLevel, kAimSpreadPerLevel) *
                                  static_cast<float>(kAimLevels - Level);
            RandNum = SweptTarget(aim, t.Direction);
            const float wait = kDirectionWait + input_.Random(-kWaitSpread, kWaitSpread);
            if (TimerAI > wait && std::fabs(t.Direction - RandNum) < kNear) {
                TimerAI = 0;
                t.TouchFire();
            }
            break;
        }
        case lane::ThrowPhase::Power: {
            TimerAI += dt;
            RandNum = input_.Random(0.7f, 1.0f);
            const float wait = kPowerWait + input_.Random(-kWaitSpread, kWaitSpread);
            if (TimerAI > wait && t.Power > RandNum) {
                TimerAI = 0;
                t.TouchFire();
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace vellary::modes
