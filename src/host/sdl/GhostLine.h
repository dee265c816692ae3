#pragma once

#include <GLES3/gl3.h>

#include <vector>

#include "host/Types.h"
#include "host/sdl/GlProgram.h"

namespace vellary::host {

// The ghost line on the lane: a thin flat ribbon through the points it is given, a little above
// the boards, in a translucent colour over them.
class GhostLine {
  public:
    // Half the ribbon's width and how far it floats above the points (world units).
    static constexpr float kHalfWidth = 0.018f;
    static constexpr float kLift = 0.004f;

    GhostLine();
    ~GhostLine();
    GhostLine(const GhostLine&) = delete;
    GhostLine& operator=(const GhostLine&) = delete;

    // The ribbon's corners, two triangles a segment (xyz each).
    static std::vector<float> Ribbon(const std::vector<Vec3>& points);
    // The world box of segment i (from point i to point i + 1), the ribbon's width included.
    static void SegmentBox(const std::vector<Vec3>& points, std::size_t i, Vec3& lo, Vec3& hi);

    // Into the bound target, depth tested against what is drawn there but writing no depth;
    // nothing for fewer than two points. viewProj: 16 floats, column-major.
    void Draw(const std::vector<Vec3>& points, Color color, const float* viewProj);

  private:
    GlProgram program_;
    GLint uViewProj_ = -1, uColor_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vec3> uploaded_;  // the points the buffer holds
    GLsizei vertices_ = 0;
};

}  // namespace vellary::host
