/*
 * Turns a list of points into a strip of flat quads and draws it blended over the scene. Ribbon
 * builds the corners on the processor with Side giving each segment's width, and Draw uploads them
 * only when the points differ from those last uploaded. The constructor and every Draw need a
 * current GL context.
 */
#include "host/sdl/GhostLine.h"

#include <algorithm>
#include <cmath>

namespace vellary::host {

namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = uColor;
}
)";

// The sideways half-width of the ribbon at segment a-b, flat on the lane.
void Side(Vec3 a, Vec3 b, float& sx, float& sz) {
    // The direction on the lane is turned a quarter turn and cut to the half-width: dx 0 and dz -1
    // give sx 0.018 and sz 0. Height is left out, so the ribbon stays level from edge to edge.
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    // Points that coincide, or stand one above the other, have no direction on the lane; dividing
    // by that length would give NaN corners.
    if (length <= 1e-6f) {
        sx = GhostLine::kHalfWidth, sz = 0;
        return;
    }
    sx = -dz / length * GhostLine::kHalfWidth;
    sz = dx / length * GhostLine::kHalfWidth;
}

}  // namespace

GhostLine::GhostLine() : program_(kVertex, kFragment) {
    uViewProj_ = program_.Uniform("uViewProj");
    uColor_ = program_.Uniform("uColor");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // The pointer call records the buffer bound now in the vertex array, so Draw binds only the
    // array to draw.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

GhostLine::~GhostLine() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

std::vector<float> GhostLine::Ribbon(const std::vector<Vec3>& points) {
    std::vector<float> corners;
    if (points.size() < 2) return corners;
    corners.reserve((points.size() - 1) * 18);
    const auto put = [&corners](Vec3 p, float sx, float sz, float sign) {
        corners.push_back(p.x + sign * sx);
        corners.push_back(p.y + kLift);
        corners.push_back(p.z + sign * sz);
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 a = points[i], b = points[i + 1];
        float sx = 0, sz = 0;
        Side(a, b, sx, sz);
        // Both triangles run counter-clockwise seen from above, whichever way the segment points.
        put(a, sx, sz, -1), put(a, sx, sz, 1), put(b, sx, sz, 1);
        put(a, sx, sz, -1), put(b, sx, sz, 1), put(b, sx, sz, -1);
    }
    return corners;
}

void GhostLine::SegmentBox(const std::vector<Vec3>& points, std::size_t i, Vec3& lo, Vec3& hi) {
    const Vec3 a = points[i], b = points[i + 1];
    const float r = kHalfWidth;
    // The half-width is added on x and z alike, whatever the direction, so the box may be larger
    // than the ribbon but never cuts it.
    lo = {std::min(a.x, b.x) - r, std::min(a.y, b.y), std::min(a.z, b.z) - r};
    hi = {std::max(a.x, b.x) + r, std::max(a.y, b.y) + 2 * kLift, std::max(a.z, b.z) + r};
}

void GhostLine::Draw(const std::vector<Vec3>& points, Color color, const float* viewProj) {
    if (!program_.Id() || points.size() < 2) return;
    if (points != uploaded_) {
        const std::vector<float> corners = Ribbon(points);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)),
                     corners.data(), GL_DYNAMIC_DRAW);
        vertices_ = static_cast<GLsizei>(corners.size() / 3);
        uploaded_ = points;
    }
    glUseProgram(program_.Id());
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj);
    glUniform4f(uColor_, color.r, color.g, color.b, color.a);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // With depth writes off, the translucent ribbon cannot hide things drawn later. The mask goes
    // back on below because it also governs depth clears.
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, vertices_);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace vellary::host
