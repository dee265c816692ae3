#include "lane/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "lane/LaneDef.h"

namespace vellary::lane {

namespace {

// The ride's easing into its stop: it runs with the ball until this far short of kFollowStop,
// then closes on it ever more slowly (with the ball's speed at first, so the stop does not jolt).
constexpr float kStopEase = 1.5f;
// The share of the ball's sideways place the riding camera takes, so a hook stays in the
// middle without the lane swinging round; it goes as the ball runs into the pins (from kSideFrom
// to the pit along the lane), so the camera faces the deck as they fall, and a ball in a gutter
// stays in the picture to its end.
constexpr float kSideShare = 0.6f;
constexpr float kSideFrom = 6, kSideGone = kPinDeckBack;
// The dolly: from kDollyFrom to kDollyTo seconds, to where the usual dolly is at its end.
constexpr float kDollyFrom = 3, kDollyTo = 5;
constexpr host::Vec3 kDollyEnd = RollCameraPosition(kDollyTo, kCameraHome);

float RideZ(float ballZ) {
    const float behind = ballZ - kFollowBehind;
    const float easeFrom = kFollowStop - kStopEase;
    if (behind <= easeFrom) return behind;
    return kFollowStop - kStopEase * std::exp(-(behind - easeFrom) / kStopEase);
}

float SideShare(float ballZ) {
    const float u = std::clamp((ballZ - kSideFrom) / (kSideGone - kSideFrom), 0.0f, 1.0f);
    return kSideShare * (1 - u * u * (3 - 2 * u));
}

}  // namespace

host::Vec3 FollowCameraPosition(float t, float dt, host::Vec3 ball, host::Vec3 current) {
    if (t <= kDollyFrom) {
        const float z = std::max(current.z, RideZ(ball.z));
        const float x = std::clamp(ball.x, -kLaneHalfWidth, kLaneHalfWidth) * SideShare(ball.z);
        return {x, kCameraHome.y, z};
    }
    // The part of the dolly's straight line this frame covers, from where the last one left it.
    const float from = std::max(t - dt, kDollyFrom);
    if (from >= kDollyTo) return current;
    const float share = (std::min(t, kDollyTo) - from) / (kDollyTo - from);
    return {current.x + (kDollyEnd.x - current.x) * share,
            current.y + (kDollyEnd.y - current.y) * share,
            current.z + (kDollyEnd.z - current.z) * share};
}

}  // namespace vellary::lane
