#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "host/Types.h"
#include "lane/BallPath.h"
#include "lane/LaneDef.h"

namespace vellary::lane {

// One roll as the lane rolled it, enough to roll it again on a world of its own: the launch,
// the rack as it stood, the wind, and how many physics ticks the world ran from the rack to the
// launch and from the launch to the count. A rack made whole at once rolls the same bits on any
// world (the physics forgets what came before it), so the same record ends the same way.
struct RollRecord {
    float Spin = 0.5f;
    float Direction = 0.5f;
    float Power = 0;
    float Wind = 0;
    std::int32_t GameRound = 0;
    // Pin k stood (was shown) at the launch; the others stood hidden at their spots.
    std::array<bool, kPinCount> racked{};
    // The ball was made before the pins (a fresh frame) rather than after (a second roll).
    bool ballFirst = false;
    host::Color BallColor = kFirstPlayerBall;
    std::int64_t aimTicks = 0;
    std::int64_t rollTicks = 0;
    // The roll has been counted, and standing holds the racked pins still up.
    bool counted = false;
    std::array<bool, kPinCount> standing{};
    RollEntry entry;
};

// A roll thrown without a player, as the viewer and the simulator throw it: a full rack, the
// ball made after the pins, the aim's 2 s, the whole 8 s; not counted yet.
inline RollRecord PlainRoll(float Spin, float Direction, float Power, float Wind) {
    RollRecord r;
    r.Spin = Spin;
    r.Direction = Direction;
    r.Power = Power;
    r.Wind = Wind;
    r.racked.fill(true);
    r.aimTicks = std::lround(kAimSeconds / kTickSeconds);
    r.rollTicks = std::lround(kRollSeconds / kTickSeconds) + 1;
    return r;
}

}  // namespace vellary::lane
