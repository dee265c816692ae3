#pragma once

#include "host/Scene.h"

namespace vellary::host {

// How two colliders' values meet at a contact: the stronger of the two modes wins
// (Average < Minimum < Multiply < Maximum), then combines the two values.
CombineMode StrongerMode(CombineMode a, CombineMode b);
float Combine(float a, CombineMode modeA, float b, CombineMode modeB);

// The pair's friction (from the dynamic frictions) and bounce at a contact.
float CombinedFriction(const PhysicsMaterial& a, const PhysicsMaterial& b);
float CombinedBounce(const PhysicsMaterial& a, const PhysicsMaterial& b);

}  // namespace vellary::host
