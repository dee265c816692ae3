#pragma once

#include <array>
#include <cstdint>
#include <iterator>

#include "host/Scene.h"
#include "host/Types.h"
#include "lane/PlayerLooks.h"

namespace vellary::lane {

// The ball every roll starts with: the sphere primitive scaled to 0.517, mass 10 against the
// pins' 2, no drag, continuous collision so it never skips through a pin. Its own material
// has no friction and full bounce; with friction combine maximum the lane's friction is what
// it feels, with bounce average it takes half of its bounce to a dead surface.
struct BallDef {
    host::Vec3 start{0, 1, -8};  // world units; it drops onto the lane from here
    float scale = 0.517f;
    float mass = 10;
    float drag = 0;         // 1/s
    float angularDrag = 0;  // 1/s
    bool continuous = true;
    host::PhysicsMaterial material{1, 0, 0, host::CombineMode::Maximum, host::CombineMode::Average};
};

// The ball of the player on turn (PlayOrder, 0 the first), from the players' looks.
inline constexpr host::Color BallColorFor(std::int32_t PlayOrder) {
    return LookOf(PlayOrder).ball;
}

// The launch, written for a 0.02 s tick and a ball of mass 10: one force
// (Direction * -2600 + 1300, 0, Power * 2000 + 6200) in plain force mode, then the wind as a
// constant sideways force in the ball's own frame. Direction 0 pushes right with 1300, 0.5
// straight, 1 left; the forward push is 6200 plus up to 2000 more at full power.
struct LaunchDef {
    float sidewaysPerDirection = -2600;
    float sidewaysBase = 1300;
    float forwardPerPower = 2000;
    float forwardBase = 6200;
};

// The physics tick the game's forces are written for, in seconds.
inline constexpr float kTickSeconds = 0.02f;
// Seconds from the launch until the roll is counted.
inline constexpr float kRollSeconds = 8;
// Seconds from racking to the launch when a roll is replayed without a player: the rack lands
// (a pin racked at y = 1 drops about 0.56 and must stand still) while the player would aim.
inline constexpr float kAimSeconds = 2.0f;
// A pin whose origin is below this height (world y) is down; at it or above it stands.
inline constexpr float kPinDownHeight = 0.35f;
// A pin's base lies this far below its origin, along its axis (the pin model's origin height).
inline constexpr float kPinBaseDepth = 0.435f;

// The camera's home behind the start spot. The end of every roll puts the camera back there.
using host::kCameraHome;
// The roll camera for one frame, t seconds after the launch, from where the camera stands
// now: from 3 s to 5 s it follows the ball, running from z = -0.5 to 3.5; at any other time it
// stays where it is. So after 5 s it holds where the last frame inside 3-5 s left it (a last
// frame at 4.99 s leaves it at z = 3.48), and a frame long enough to skip the whole window
// leaves it at home.
inline constexpr host::Vec3 RollCameraPosition(float t, host::Vec3 current) {
    if (t > 3 && t <= 5) return {0, 3.5f, t * 2 - 6.5f};
    return current;
}

inline constexpr int kPinCount = 10;
// The rack, head pin first; rows 0.6 apart in z, the back row's outer pins at +-1.04.
inline constexpr std::array<host::Vec3, kPinCount> kPinSpots = {{
    {0, 1, 6},
    {0.35f, 1, 6.6f},
    {-0.35f, 1, 6.6f},
    {0.69f, 1, 7.2f},
    {0, 1, 7.2f},
    {-0.69f, 1, 7.2f},
    {1.04f, 1, 7.8f},
    {0.35f, 1, 7.8f},
    {-0.35f, 1, 7.8f},
    {-1.04f, 1, 7.8f},
}};

// The lane's and the pin deck's half width either side of the head pin's line (the lane file's
// "Lane" and "PinDeck" pieces); past it the ball's centre is over a gutter.
inline constexpr float kLaneHalfWidth = 1.25f;
// The pin deck's back edge (world z), where the pit begins (the lane file's "PinDeck").
inline constexpr float kPinDeckBack = 8.3f;
// A point over the lane's surface, the pin deck's included: not over a gutter or the pit.
inline constexpr bool OverDeck(host::Vec3 p) {
    return p.x <= kLaneHalfWidth && p.x >= -kLaneHalfWidth && p.z <= kPinDeckBack;
}

// The ball's centre can first touch the head pin a ball's radius and a belly's radius short of
// the pin's spot (0.26 + 0.14 units); the line it comes in on is read short of that.
inline constexpr float kEntryLineZ = 5.55f;

using host::kBallName;
using host::kPinModel;

}  // namespace vellary::lane
