#pragma once

#include <cstdint>
#include <vector>

#include "host/Types.h"
#include "host/physics/PhysicsTypes.h"

namespace vellary::host {

class PhysicsScene;
class UiTree;
struct CameraView;

// Fingerprints of what a frame's two layers are drawn from. Equal keys mean the same picture,
// so the lane's layer is kept from the frame before, and a frame where neither changed is not
// drawn at all (an idle menu costs nothing but its game work).

// The lane layer: the camera, the lane's pieces, every drawn body's place and colour, and the
// picture's size.
std::uint64_t WorldKey(const PhysicsScene& scene, const std::vector<VisibleBody>& bodies,
                       const CameraView& view, int width, int height);
// The UI layer: every shown element as it is drawn, the button held down, the background.
std::uint64_t UiKey(const UiTree* ui, Color background);

}  // namespace vellary::host
