#pragma once

#include <vector>

#include "host/physics/PhysicsTypes.h"

namespace vellary::host {

class PhysicsScene;

// The balls and pins as a frame draws them. Physics ticks at 50 Hz and a screen shows 60 or
// 144 pictures a second, so a body drawn where its last tick left it would stand still for
// one picture and jump in the next. Each is drawn instead between its last two ticks, as far
// on as the scene's time has run past the earlier one: the motion is smooth, one tick behind.
// The physics and everything the game reads stay as they are; only the picture moves.
std::vector<VisibleBody> DrawnBodies(const PhysicsScene& scene);

// One body fraction (0-1) of the way from its previous tick to its latest: position, rotation
// (the shorter way round) and the world matrix with its scale.
VisibleBody Between(const VisibleBody& body, float fraction);

}  // namespace vellary::host
