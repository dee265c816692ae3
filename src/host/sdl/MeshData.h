#pragma once

#include <cstdint>
#include <vector>

#include "host/physics/PhysicsTypes.h"

namespace vellary::host {

// Triangles with a position and a smoothed normal per vertex, ready for a vertex buffer.
struct MeshData {
    std::vector<float> vertices;  // x, y, z, nx, ny, nz per vertex
    std::vector<std::uint32_t> indices;

    void Add(Vec3 p, Vec3 n);
    std::uint32_t VertexCount() const { return static_cast<std::uint32_t>(vertices.size() / 6); }
};

// A cube of side 1 around the origin with flat faces (scaled to a lane piece's half extents × 2).
MeshData BuildBox();
// A sphere of diameter 1 around the origin: the ball before its scale.
MeshData BuildSphere(int rings, int segments);
// The turned pin: the profile (base to top, heights from the element's origin) swept around the
// y axis. Normals follow the profile's slope, averaged at each ring, so the lathe is smooth; the
// base is closed with a flat disc and the top with the last ring's point.
MeshData BuildLathe(const std::vector<ProfilePoint>& profile, int segments);

}  // namespace vellary::host
