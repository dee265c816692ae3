#pragma once

#include <vector>

#include "host/Scene.h"
#include "host/physics/PhysicsTypes.h"

namespace vellary::host {

// One upright cylinder of the pin's compound collider, in inches of the real pin.
struct PinCylinder {
    float bottom = 0, top = 0, radius = 0;
};
// One ball of the pin's compound collider: its centre's height above the base and its radius,
// in inches of the real pin.
struct PinBall {
    float height = 0, radius = 0;
};

// The pin model "Prefabs/Pin0": a real ten-pin (15 in tall, 4.766 in at the belly) at this
// lane's scale, where the spots' 12 inches are 0.7 units.
struct PinDef {
    float height = 0.87f;  // units
    // The real pin the model is scaled from: 15 in tall, 4.766 in across at the belly.
    static constexpr float kRealHeightInches = 15.0f;
    static constexpr float kRealBellyInches = 4.766f;
    // Units per inch of the real pin: every inch figure below is scaled by it.
    float UnitsPerInch() const { return height / kRealHeightInches; }
    // The belly's radius in units (0.138 at the default height).
    float BellyRadius() const { return kRealBellyInches * 0.5f * UnitsPerInch(); }
    // The element's origin on the pin's axis above the base. Half the height keeps an upright
    // pin's origin at 0.435 (standing: at or above 0.35) and a lying one's at the belly radius
    // 0.14 (down).
    float originHeight = 0.435f;
    float mass = 2.3f;  // against the ball's 10, as 1.5 kg against 7 kg
    // Drag in 1/s: a little angular drag lets a lying pin stop rolling.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    // A freshly racked pin drops about 0.56 from y = 1 before it stands. Its rotation is held
    // while it lands and settles, then released with no spin, so the drop never topples it.
    // It lets go once it rests on something slower than releaseSpeed, or at once when a ball
    // or another pin touches it.
    bool holdWhileLanding = true;
    float releaseSpeed = 0.05f;  // units/s
    // Segments around the axis of the collider's hull (more: rounder, dearer).
    int segments = 8;
    // Rings of the profile that stick out less than this past the line between their
    // neighbours are left out of the hull (units; 0 keeps every ring of the outline).
    float ringTolerance = 0.0f;
    float margin = 0.004f;  // units; the collider's rounding
    // The collider: stacked upright cylinders for the body and a ball for the head (true), or
    // the hull of the turned profile (false). A cylinder or ball answers a contact query in a
    // few steps where the hull scans all its points: a roll that scatters the rack costs half
    // the hull's instructions (66 M against 132 M from launch to count) with the same strike
    // band and counts. The drawn pin keeps the turned profile either way.
    bool compound = true;
    // Cylinders base to neck: bottom and top above the base and radius, in inches of the real
    // pin (scaled like the profile). The belly is the real one; the neck is as thick as the
    // hull's there, which fills the waist: pins then carry into each other as the hull's did
    // (measured over the grid at spins 0.2, 0.5 and 0.8).
    std::vector<PinCylinder> cylinders = {
        {0.0f, 2.25f, 1.75f}, {2.25f, 7.0f, 2.383f}, {7.0f, 12.0f, 1.5f}};
    float headHeight = 13.5f;  // inches above the base: the head ball's centre
    float headRadius = 1.27f;  // inches
    // Balls besides the head, base to neck (none: the cylinders alone make the body).
    std::vector<PinBall> balls;
    // The turned profile, base to top: height above the base and diameter, in inches of the
    // real pin; scaled by height / 15.
    std::vector<ProfilePoint> inches = {
        {0.0f, 2.031f},    {0.75f, 2.828f},  {2.25f, 3.906f},  {3.375f, 4.510f}, {4.5f, 4.766f},
        {5.875f, 4.563f},  {7.25f, 3.703f},  {8.625f, 2.472f}, {9.375f, 1.965f}, {10.0f, 1.797f},
        {10.875f, 1.870f}, {11.75f, 2.143f}, {12.5f, 2.400f},  {13.5f, 2.547f},  {14.25f, 2.250f},
        {14.75f, 1.500f},  {15.0f, 0.6f},
    };
    // The pin's own material, against the ball and the lane's pieces: friction 0.15 (combine
    // minimum; the ball combines by maximum, so ball on pin is 0.15, and so does the pin deck,
    // so pin on deck is the deck's 0.46) and a dull bounce 0.1 (ball on pin 0.55). A slippery face
    // lets a ball square on the head pin drive through the middle and push the 2 and 3 pins out
    // sideways past the 4 and 6: head-on hits split (at 0.46 they struck as often as they split; at
    // 0.15, 2 % strikes and 25 % splits). Lively pins ricochet round the deck, strike from
    // nearly any hit and, flying faster, pass into each other more often.
    PhysicsMaterial material{0.1f, 0.15f, 0.15f, CombineMode::Minimum, CombineMode::Average};
    // A pin meets another pin with its own figures. Pins that grip each other carry the rack
    // along the diagonals (1-2-4-7, 3-6-10), so a pocket hit strikes more the steeper it comes
    // in: friction 0.45 carries 67 / 77 / 80 % and 64 / 77 / 78 % at 2 / 4 / 6 degrees (each
    // +-1, 10,000 rolls on each of two seeds). 0.58 carried 71 / 83 / 83 % and 69 / 80 / 87 %,
    // and 0.5 67 / 79 / 79 % and 65 / 79 / 82 %, but both struck more from loose throws too: a
    // thrower with a spread of 0.1 struck 14.6 % on one seed where the skill bands want 14 or
    // less. Bounce 0.3 or more left pins passing into each other (3 % of rolls at 0.4-0.5) and
    // struck from wild throws.
    float pinOnPinFriction = 0.45f;
    float pinOnPinBounce = 0.1f;
};

}  // namespace vellary::host
