#pragma once

#include <cstdint>

#include "host/Types.h"
#include "host/physics/PhysicsTypes.h"

namespace vellary::host {

class PhysicsScene;
struct CameraView;
struct UiElement;

// Fingerprints of what a picture is drawn from. Equal fingerprints mean the same pixels, so
// what did not change is not drawn again.

// The lane as a whole: the camera, the lane's pieces and the picture's size. While it stands,
// only the pixels of the bodies that moved are drawn again.
std::uint64_t LaneKey(const PhysicsScene& scene, const CameraView& view, int width, int height);
// One body as drawn: which it is, its place and turn, its colour.
std::uint64_t BodyLook(const VisibleBody& body);
// One UI element as drawn: its rectangle, turn and scale, colours, text and shape, and whether
// it is the button held down.
std::uint64_t ElementLook(const UiElement& element, bool held);

}  // namespace vellary::host
