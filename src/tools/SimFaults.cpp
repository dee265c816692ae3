#include "tools/SimFaults.h"

#include <algorithm>
#include <cmath>

namespace vellary::tools {

using host::Element;
using host::PhysicsScene;
using host::PieceKind;
using host::Quat;
using host::StaticPiece;
using host::Vec3;
using lane::kPinCount;
using lane::kPinDownHeight;
using lane::Lane;

namespace {

// A pin off a kickback is back across the deck once its centre is inside the corner pins'
// spots (1.04 off the centre line).
constexpr float kBackInside = 1.0f;

// A pin's axis as a segment in the world: from its origin along its own +y, between the
// heights (from the origin) lo and hi.
struct Axis {
    Vec3 from, to;
};

Vec3 Sub(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Along(Vec3 p, Vec3 d, float t) {
    return {p.x + d.x * t, p.y + d.y * t, p.z + d.z * t};
}

// The turned +y axis, which is the second column of the rotation matrix; q must have unit length.
// No turn gives (0, 1, 0), and a quarter turn about x gives (0, 0, 1).
Vec3 UpOf(Quat q) {
    return {2 * (q.x * q.y - q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z),
            2 * (q.y * q.z + q.w * q.x)};
}

// Closest distance between two segments.
float SegmentDistance(const Axis& a, const Axis& b) {
    // Finds the nearest points of the two lines as fractions s and t, then pulls them back onto
    // the segments. Both segments need a length above zero, since aa and ee are divisors.
    const Vec3 d1 = Sub(a.to, a.from), d2 = Sub(b.to, b.from), r = Sub(a.from, b.from);
    const float aa = Dot(d1, d1), ee = Dot(d2, d2), f = Dot(d2, r), c = Dot(d1, r),
                bb = Dot(d1, d2);
    const float denom = aa * ee - bb * bb;
    // Parallel axes make denom about 0, so s starts at a's lower end and t follows from it. Two
    // upright axes of length 1 standing 2 apart get s = 0, t = 0 and the distance 2.
    float s = denom > 1e-12f ? std::clamp((bb * f - c * ee) / denom, 0.0f, 1.0f) : 0.0f;
    float t = (bb * s + f) / ee;
    if (t < 0) {
        t = 0;
        // Once t is held at an end of b, s no longer fits it and is found again by projecting that
        // end onto a.
        s = std::clamp(-c / aa, 0.0f, 1.0f);
    } else if (t > 1) {
        t = 1;
        s = std::clamp((bb - c) / aa, 0.0f, 1.0f);
    }
    const Vec3 gap = Sub(Along(a.from, d1, s), Along(b.from, d2, t));
    return std::sqrt(Dot(gap, gap));
}

// The turned pin's radius at a height from its origin; 0 off its ends.
float ProfileRadius(const std::vector<host::ProfilePoint>& profile, float h) {
    // Needs the points in rising order of height. Between two points the radius is interpolated:
    // radius 1 at height 0 and 3 at height 2 give 1.5 at height 0.5. The span test below covers
    // two points at the same height.
    if (profile.empty() || h < profile.front().height || h > profile.back().height) return 0;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const auto &a = profile[i], &b = profile[i + 1];
        if (h <= b.height) {
            const float span = b.height - a.height;
            return span > 0 ? a.radius + (b.radius - a.radius) * (h - a.height) / span : a.radius;
        }
    }
    return profile.back().radius;
}

}  // namespace

FaultWatch::FaultWatch(const PhysicsScene& scene, const Lane& lane, float ballRadius)
    : scene_(scene), lane_(lane), ballRadius_(ballRadius) {
    const host::PinDef& pin = scene.Pin();
    const float inch = pin.UnitsPerInch();
    // The axis from 1.5 in above the base to the head's centre: two pins meeting end on
    // (base to base, a head on a neck) bring their axes' ends close without overlapping.
    lo_ = -pin.originHeight + 1.5f * inch;
    hi_ = -pin.originHeight + pin.headHeight * inch;
    overlap_ = (pin.inches.front().radius - 0.1f) * inch;  // the base's diameter - 0.1 in
    inch_ = inch;
    pinTop_ = pin.height;
    const Vec3 head = lane::kPinSpots[0];
    for (const StaticPiece& piece : scene.StaticPieces()) {
        if (piece.kind != PieceKind::Lane) continue;
        const Vec3 c = piece.center, h = piece.halfExtents;
        laneTop_ = std::max(laneTop_, c.y + h.y);
        if (std::fabs(head.x - c.x) <= h.x && std::fabs(head.z - c.z) <= h.z) deck_ = piece;
    }
    // The side walls: beside the lane, past the gutters.
    for (const StaticPiece& piece : scene.StaticPieces())
        if (piece.kind == PieceKind::Wall && std::fabs(piece.center.x) > lane::kLaneHalfWidth)
            kickbacks_.push_back(piece.element);
}

float FaultWatch::LowestPoint(Vec3 o, Vec3 up) const {
    // Each ring of the turned profile reaches down by its radius times the axis's lean.
    const float lean = std::sqrt(std::max(0.0f, 1 - up.y * up.y));
    float lowest = 1e30f;
    for (const host::ProfilePoint& ring : scene_.PinProfile())
        lowest = std::min(lowest, o.y + up.y * ring.height - ring.radius * lean);
    return lowest;
}

void FaultWatch::Tick() {
    Axis axes[kPinCount];
    bool live[kPinCount] = {};
    const auto& profile = scene_.PinProfile();
    const bool ballThere = scene_.Exists(lane_.Ball);
    const Vec3 ball = ballThere ? scene_.Position(lane_.Ball) : Vec3{};
    for (int k = 0; k < kPinCount; ++k) {
        const Element pin = lane_.Pin[k];
        if (!scene_.IsActive(pin)) continue;
        live[k] = true;
        const Vec3 o = scene_.Position(pin);
        const Quat q = scene_.Rotation(pin);
        const Vec3 up = UpOf(q);
        axes[k] = {Along(o, up, lo_), Along(o, up, hi_)};
        maxTilt_[k] = std::max(maxTilt_[k], TiltDegrees(q));
        // In the air over the lane: touching nothing, not even another pin.
        if (lane::OverDeck(o) && !scene_.TouchingAny(pin)) {
            rise_[k] = std::max(rise_[k], (LowestPoint(o, up) - laneTop_) / inch_);
            centreRise_[k] =
                std::max(centreRise_[k], (o.y - laneTop_ - lane::kPinBaseDepth) / inch_);
        }
        // Beside the deck: past its back edge the walls are the pit's sides.
        if (o.z <= lane::kPinDeckBack)
            for (const Element wall : kickbacks_)
                atWall_[k] = atWall_[k] || scene_.Touching(pin, wall);
        // Back across the deck, inside the corner pins' spots, after meeting a side wall.
        if (atWall_[k] && std::fabs(o.x) < kBackInside && lane::OverDeck(o) && o.y > laneTop_)
            back_[k] = true;
        if (ballThere) {
            const Vec3 r = Sub(ball, o);
            const float h = Dot(r, up);
            const Vec3 radial = Sub(r, Along({}, up, h));
            if (std::sqrt(Dot(radial, radial)) < ProfileRadius(profile, h)) faults.ballInPin = true;
        }
    }
    for (int a = 0; a < kPinCount; ++a)
        for (int b = a + 1; b < kPinCount; ++b)
            if (live[a] && live[b] && SegmentDistance(axes[a], axes[b]) < overlap_)
                faults.pinsOverlap = true;
    if (!ballThere) return;
    const float bottom = ball.y - ballRadius_;
    if (std::fabs(ball.x - deck_.center.x) <= deck_.halfExtents.x &&
        std::fabs(ball.z - deck_.center.z) <= deck_.halfExtents.z && bottom > pinTop_)
        faults.overPins = true;
    if (OverLane(ball)) {
        const float lift = (bottom - laneTop_) / inch_;
        faults.highestLift = std::max(faults.highestLift, lift);
        if (lift > 5) faults.lifted = true;
        if (lift > 1) faults.hopped = true;
    }
}

void FaultWatch::Count() {
    for (int k = 0; k < kPinCount; ++k) {
        const Element pin = lane_.Pin[k];
        if (!scene_.IsActive(pin)) continue;
        action.reachedWall += atWall_[k];
        action.cameBack += back_[k];
        action.highestRise = std::max(action.highestRise, rise_[k]);
        const Vec3 o = scene_.Position(pin);
        const Quat q = scene_.Rotation(pin);
        const bool offDeck = !lane::OverDeck(o) || !lane::OverDeck(lane::PinBase(o, q));
        if (lane_.IsDown(pin)) {
            action.rose += rise_[k] > 3;
            action.centreRose += centreRise_[k] > 3;
            action.countedOffDeck += o.y >= kPinDownHeight;
            continue;
        }
        if (offDeck) faults.offDeckStanding = true;
        const float tilt = TiltDegrees(q);
        if (maxTilt_[k] > 45) faults.stoodAgain = true;
        if (tilt >= 10 && tilt <= 45) faults.leaning = true;
    }
}

// Compares x and z only, edges included, so a ball high above the lane still counts as over it.
bool FaultWatch::OverLane(Vec3 p) const {
    for (const StaticPiece& piece : scene_.StaticPieces()) {
        if (piece.kind != PieceKind::Lane) continue;
        if (std::fabs(p.x - piece.center.x) <= piece.halfExtents.x &&
            std::fabs(p.z - piece.center.z) <= piece.halfExtents.z)
            return true;
    }
    return false;
}

}  // namespace vellary::tools
