#pragma once

#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "host/physics/PinDef.h"

namespace vellary::host {

// The turned pin made from a PinDef: its profile (heights from the element's origin), the
// collider (the compound, or the convex hull) around the centre of mass, and the mass properties of
// a solid of revolution of that profile. One model serves every pin of a world.
class PinModel {
  public:
    explicit PinModel(const PinDef& def);

    const std::vector<ProfilePoint>& Profile() const { return profile_; }
    // Hull points around the centre of mass (already shrunk by the margin), unscaled.
    const std::vector<btVector3>& HullPoints() const { return hullPoints_; }
    // Height of the centre of mass above the element's origin (negative: below it).
    float ComHeight() const { return comHeight_; }
    // Principal moments of inertia per unit mass, about the centre of mass.
    btVector3 InertiaPerMass() const { return inertiaPerMass_; }
    // A collider for a pin of the given uniform scale, the hull or the compound as the
    // PinDef asks; the world owns it.
    std::unique_ptr<btCollisionShape> MakeShape(float scale) const;

  private:
    PinDef def_;
    std::vector<ProfilePoint> profile_;
    std::vector<btVector3> hullPoints_;
    float comHeight_ = 0;
    btVector3 inertiaPerMass_{0, 0, 0};
};

}  // namespace vellary::host
