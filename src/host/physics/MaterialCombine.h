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

// How a body meets another of its own kind (a pin in play another pin), where that differs
// from what its material gives against everything else.
struct OwnKindFigures {
    bool given = false;
    float friction = 0;
    float bounce = 0;
};

struct ContactFigures {
    float friction = 0;
    float bounce = 0;
};

// A contact's friction and bounce: where both sides give figures for their own kind, the
// mean of the two; otherwise the two materials combined.
ContactFigures CombinedContact(const PhysicsMaterial& a, const OwnKindFigures& ownA,
                               const PhysicsMaterial& b, const OwnKindFigures& ownB);

}  // namespace vellary::host
