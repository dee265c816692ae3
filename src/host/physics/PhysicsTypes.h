#pragma once

#include <string>

#include "host/Types.h"

namespace vellary::host {

// What a moving element is drawn as.
enum class BodyKind { Sphere, Pin };

// One moving element as the renderer sees it after a tick.
struct VisibleBody {
    Element element;
    BodyKind kind = BodyKind::Sphere;
    // The element's origin and rotation in world units. For a pin the origin sits on its axis,
    // PinDef::originHeight above the base (see PinProfile()).
    Vec3 position;
    Quat rotation;
    // The origin and rotation when the latest tick began (the same as position and rotation
    // for a body placed since).
    Vec3 previousPosition;
    Quat previousRotation;
    // Column-major 4x4 world matrix: rotation, then translation, with the uniform scale applied.
    float matrix[16] = {};
    Color color;
    // Uniform scale: the ball's 0.517, a pin's 1.
    float scale = 1;
    bool active = true;
};

// The lane's fixed pieces. Each is a box; the renderer picks the look by kind.
enum class PieceKind { Lane, Gutter, PitFloor, Wall, Curtain, Other };

struct StaticPiece {
    Element element;
    PieceKind kind = PieceKind::Other;
    std::string name;
    Vec3 center;
    Vec3 halfExtents;
    Quat rotation;
    Color color;
};

// One ring of the turned pin: height above the element's origin (negative below it, the base
// lies at -PinDef::originHeight) and the radius there, both in world units.
struct ProfilePoint {
    float height = 0;
    float radius = 0;
};

}  // namespace vellary::host
