/*
 * Copies the scene's visible bodies into a list for one picture, with each copy blended between
 * its two ticks and its matrix rebuilt to match. The tick fraction is read once, so the whole list
 * shows the same moment.
 */
#include "host/sdl/DrawnBodies.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "host/physics/PhysicsScene.h"

namespace vellary::host {

VisibleBody Between(const VisibleBody& body, float fraction) {
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    VisibleBody drawn = body;
    const Vec3 a = body.previousPosition, b = body.position;
    drawn.position = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    const glm::quat from(body.previousRotation.w, body.previousRotation.x, body.previousRotation.y,
                         body.previousRotation.z);
    const glm::quat to(body.rotation.w, body.rotation.x, body.rotation.y, body.rotation.z);
    // The matrix cast expects a unit quaternion; without the normalize, rounding in the blend
    // would stretch the body slightly.
    const glm::quat q = glm::normalize(glm::slerp(from, to, t));
    drawn.rotation = {q.x, q.y, q.z, q.w};
    const glm::mat3 m = glm::mat3_cast(q);
    // Column c starts at cell c * 4. The scale is uniform and goes into the rotation's columns
    // only, never into the translation in cells 12 to 14.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            drawn.matrix[c * 4 + r] = m[c][r] * body.scale;
    drawn.matrix[3] = drawn.matrix[7] = drawn.matrix[11] = 0;
    drawn.matrix[12] = drawn.position.x;
    drawn.matrix[13] = drawn.position.y;
    drawn.matrix[14] = drawn.position.z;
    drawn.matrix[15] = 1;
    return drawn;
}

std::vector<VisibleBody> DrawnBodies(const PhysicsScene& scene) {
    std::vector<VisibleBody> drawn;
    const float fraction = scene.TickFraction();
    scene.ForEachVisible(
        [&](const VisibleBody& body) { drawn.push_back(Between(body, fraction)); });
    return drawn;
}

}  // namespace vellary::host
