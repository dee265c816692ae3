#include "host/physics/PinModel.h"

#include <algorithm>
#include <cmath>
#include "host/FloatMath.h"

namespace vellary::host {

namespace {

// Cross product of (b - a) and (c - a) in the (radius, height) plane: negative when c lies to
// the outer side of the line from a to b walking up the pin.
float Turn(const ProfilePoint& a, const ProfilePoint& b, const ProfilePoint& c) {
    return (b.radius - a.radius) * (c.height - a.height) -
           (b.height - a.height) * (c.radius - a.radius);
}

// The outer envelope of the profile (base to top): rings in the neck lie inside the hull and
// only cost time in every support query.
std::vector<ProfilePoint> ConvexEnvelope(const std::vector<ProfilePoint>& profile) {
    std::vector<ProfilePoint> hull;
    for (const auto& p : profile) {
        while (hull.size() >= 2 && Turn(hull[hull.size() - 2], hull.back(), p) <= 0)
            hull.pop_back();
        hull.push_back(p);
    }
    return hull;
}

// Distance from b to the chord from a to c in the (radius, height) plane.
float ChordDistance(const ProfilePoint& a, const ProfilePoint& b, const ProfilePoint& c) {
    const float length = std::hypot(c.radius - a.radius, c.height - a.height);
    return length > 0 ? std::fabs(Turn(a, c, b)) / length : 0.0f;
}

// Drops the rings that bulge least past the chord of their neighbours, while that bulge stays
// within tolerance: each ring costs a scan of its points in every support query of a contact.
std::vector<ProfilePoint> DropFlatRings(std::vector<ProfilePoint> rings, float tolerance) {
    while (rings.size() > 2) {
        std::size_t best = 0;
        float bestDistance = tolerance;
        for (std::size_t i = 1; i + 1 < rings.size(); ++i) {
            const float d = ChordDistance(rings[i - 1], rings[i], rings[i + 1]);
            if (d <= bestDistance) best = i, bestDistance = d;
        }
        if (best == 0) break;
        rings.erase(rings.begin() + static_cast<std::ptrdiff_t>(best));
    }
    return rings;
}

// A compound that owns its parts.
class PinCompound : public btCompoundShape {
  public:
    void Add(std::unique_ptr<btConvexInternalShape> part, float height, float margin) {
        part->setMargin(margin);
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(0, height, 0));
        addChildShape(t, part.get());
        parts_.push_back(std::move(part));
    }

  private:
    std::vector<std::unique_ptr<btConvexInternalShape>> parts_;
};

}  // namespace

PinModel::PinModel(const PinDef& def) : def_(def) {
    const float inch = def.UnitsPerInch();
    for (const auto& p : def.inches)
        profile_.push_back({p.height * inch - def.originHeight, p.radius * inch * 0.5f});

    // Mass properties of the solid of revolution, by thin discs between the rings.
    double volume = 0, moment = 0;
    std::vector<std::pair<double, double>> discs;  // (height, radius) of each disc's middle
    const int steps = 400;
    for (std::size_t i = 0; i + 1 < profile_.size(); ++i) {
        const auto& a = profile_[i];
        const auto& b = profile_[i + 1];
        for (int s = 0; s < steps; ++s) {
            double t = (s + 0.5) / steps;
            double h = a.height + (b.height - a.height) * t;
            double r = a.radius + (b.radius - a.radius) * t;
            double dv = r * r * (b.height - a.height) / steps;
            volume += dv;
            moment += dv * h;
            discs.emplace_back(h, r);
        }
    }
    const double com = moment / volume;
    comHeight_ = static_cast<float>(com);
    double axial = 0, cross = 0;
    for (std::size_t i = 0; i + 1 < profile_.size(); ++i) {
        const auto& a = profile_[i];
        const auto& b = profile_[i + 1];
        for (int s = 0; s < steps; ++s) {
            const auto& [h, r] = discs[i * steps + s];
            double dm = r * r * (b.height - a.height) / steps / volume;
            axial += 0.5 * dm * r * r;
            cross += dm * (0.25 * r * r + (h - com) * (h - com));
        }
    }
    inertiaPerMass_ =
        btVector3(static_cast<float>(cross), static_cast<float>(axial), static_cast<float>(cross));

    // Hull rings shrunk by the margin, so the rounded collider matches the turned profile.
    const float m = def.margin;
    const float pi = 3.14159265358979f;
    for (const auto& p : DropFlatRings(ConvexEnvelope(profile_), def.ringTolerance)) {
        float h = std::clamp(p.height, profile_.front().height + m, profile_.back().height - m);
        float r = std::max(p.radius - m, 0.0f);
        if (r <= 0.0f) {
            hullPoints_.emplace_back(0, h - comHeight_, 0);
            continue;
        }
        for (int k = 0; k < def.segments; ++k) {
            float angle = 2 * pi * k / def.segments;
            hullPoints_.emplace_back(r * Cos(angle), h - comHeight_, r * Sin(angle));
        }
    }
}

std::unique_ptr<btCollisionShape> PinModel::MakeShape(float scale) const {
    if (def_.compound) {
        // Heights from the centre of mass, in units of this scale.
        const float inch = def_.UnitsPerInch() * scale;
        const float base = (-def_.originHeight - comHeight_) * scale;
        auto shape = std::make_unique<PinCompound>();
        for (const auto& c : def_.cylinders) {
            const float half = (c.top - c.bottom) * inch * 0.5f;
            shape->Add(std::make_unique<btCylinderShape>(
                           btVector3(c.radius * inch, half, c.radius * inch)),
                       base + c.bottom * inch + half, def_.margin * scale);
        }
        // A ball's margin is its radius.
        for (const auto& b : def_.balls)
            shape->Add(std::make_unique<btSphereShape>(b.radius * inch), base + b.height * inch,
                       b.radius * inch);
        shape->Add(std::make_unique<btSphereShape>(def_.headRadius * inch),
                   base + def_.headHeight * inch, def_.headRadius * inch);
        return shape;
    }
    auto shape = std::make_unique<btConvexHullShape>();
    for (const auto& p : hullPoints_)
        shape->addPoint(p * scale, false);
    // The margin first: the cached bounds include it.
    shape->setMargin(def_.margin * scale);
    shape->recalcLocalAabb();
    return shape;
}

}  // namespace vellary::host
