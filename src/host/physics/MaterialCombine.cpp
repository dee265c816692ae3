/*
 * Works out one friction and one bounce for a contact from its two sides, using pure functions
 * that keep no state; figures taken from materials go through Combine.
 */
#include "host/physics/MaterialCombine.h"

#include <algorithm>

namespace vellary::host {

CombineMode StrongerMode(CombineMode a, CombineMode b) {
    // The enumerators' numeric values decide, so reordering CombineMode would change which mode
    // wins.
    return static_cast<int>(a) >= static_cast<int>(b) ? a : b;
}

float Combine(float a, CombineMode modeA, float b, CombineMode modeB) {
    // 0.2 with Average against 0.5 with Multiply gives 0.2 * 0.5 = 0.1, since Multiply is the
    // stronger.
    switch (StrongerMode(modeA, modeB)) {
        case CombineMode::Average:
            return (a + b) * 0.5f;
        case CombineMode::Minimum:
            return std::min(a, b);
        case CombineMode::Multiply:
            return a * b;
        case CombineMode::Maximum:
            return std::max(a, b);
    }
    // Reached only by a value outside the four modes, which then counts as Average.
    return (a + b) * 0.5f;
}

float CombinedFriction(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return Combine(a.dynamicFriction, a.frictionCombine, b.dynamicFriction, b.frictionCombine);
}

float CombinedBounce(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return Combine(a.bounciness, a.bounceCombine, b.bounciness, b.bounceCombine);
}

ContactFigures CombinedContact(const PhysicsMaterial& a, const OwnKindFigures& ownA,
                               const PhysicsMaterial& b, const OwnKindFigures& ownB) {
    if (ownA.given && ownB.given)
        return {(ownA.friction + ownB.friction) * 0.5f, (ownA.bounce + ownB.bounce) * 0.5f};
    return {CombinedFriction(a, b), CombinedBounce(a, b)};
}

}  // namespace vellary::host
