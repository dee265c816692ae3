#pragma once

#include "host/Types.h"

namespace vellary::lane {

// The camera of the Follow the ball setting for one frame of a roll: t seconds after the launch,
// dt of them this frame, the ball where it is now and the camera where it stands.
//
// Until the dolly's start (3 s) the camera rides kFollowBehind units behind the ball at its home
// height, as far behind as home is behind the start spot, so the ride starts where the camera
// waits and the ball stays low in the middle of the picture. It eases to a stop short of the
// head pin (never closer than kFollowStop) and draws back to the lane's middle as the ball
// runs into the pins, to watch them fall; it never backs away. From 3 s to 5 s it runs on a
// straight line from wherever it got to, to the place the usual dolly reaches at 5 s, and holds
// there until the roll is counted. Every place is a function of the ball and the clock, not of
// the frames between, so a slow machine sees the same roll a fast one does.
host::Vec3 FollowCameraPosition(float t, float dt, host::Vec3 ball, host::Vec3 current);

// How far behind the ball the camera rides (world units along the lane).
inline constexpr float kFollowBehind = 3;
// The z the riding camera closes on but never passes: four units short of the head pin.
inline constexpr float kFollowStop = 2;

}  // namespace vellary::lane
