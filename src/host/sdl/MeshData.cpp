#include "host/sdl/MeshData.h"

#include <cmath>
#include <numbers>
#include "host/FloatMath.h"

namespace vellary::host {

void MeshData::Add(Vec3 p, Vec3 n) {
    vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

MeshData BuildBox() {
    MeshData mesh;
    // Each face: its normal and two axes spanning it.
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    // For each face u × v equals the normal; swapping the two axes would turn the face inside out.
    // Corners are not shared between faces, which keeps the edges sharp: 24 vertices and 36
    // indices in all.
    for (const auto& face : faces) {
        const Vec3 n = face[0], u = face[1], v = face[2];
        // Taken before the corners are added, so it is the index of this face's first one.
        const std::uint32_t base = mesh.VertexCount();
        for (int corner = 0; corner < 4; ++corner) {
            const float su = (corner == 1 || corner == 2) ? 0.5f : -0.5f;
            const float sv = (corner >= 2) ? 0.5f : -0.5f;
            mesh.Add({n.x * 0.5f + u.x * su + v.x * sv, n.y * 0.5f + u.y * su + v.y * sv,
                      n.z * 0.5f + u.z * su + v.z * sv},
                     n);
        }
        mesh.indices.insert(mesh.indices.end(),
                            {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

MeshData BuildSphere(int rings, int segments) {
    MeshData mesh;
    const float pi = std::numbers::pi_v<float>;
    for (int r = 0; r <= rings; ++r) {
        const float theta = pi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2 * pi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 n{Sin(theta) * Cos(phi), Cos(theta), Sin(theta) * Sin(phi)};
            mesh.Add({n.x * 0.5f, n.y * 0.5f, n.z * 0.5f}, n);
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = r * stride + s, b = a + stride;
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, b, b, a + 1, b + 1});
        }
    return mesh;
}

MeshData BuildLathe(const std::vector<ProfilePoint>& profile, int segments) {
    MeshData mesh;
    const std::size_t count = profile.size();
    if (count < 2 || segments < 3) return mesh;
    const float pi = std::numbers::pi_v<float>;

    // Profile normal (radial part, vertical part) at each ring: the average of the neighbouring
    // edges' normals, so the surface shades smoothly over the rings.
    std::vector<float> nr(count), ny(count);
    for (std::size_t i = 0; i < count; ++i) {
        float sumR = 0, sumY = 0;
        for (int side = -1; side <= 1; side += 2) {
            const std::size_t j = i + static_cast<std::size_t>(side == 1 ? 1 : 0);
            const std::size_t k = j - 1;
            if ((side == -1 && i == 0) || (side == 1 && i + 1 >= count)) continue;
            const float dy = profile[j].height - profile[k].height;
            const float dr = profile[j].radius - profile[k].radius;
            const float length = std::sqrt(dy * dy + dr * dr);
            if (length <= 0) continue;
            sumR += dy / length;
            sumY += -dr / length;
        }
        const float length = std::sqrt(sumR * sumR + sumY * sumY);
        nr[i] = length > 0 ? sumR / length : 1;
        ny[i] = length > 0 ? sumY / length : 0;
    }

    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t i = 0; i < count; ++i)
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2 * pi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = Cos(phi), sn = Sin(phi);
            mesh.Add({profile[i].radius * c, profile[i].height, profile[i].radius * sn},
                     {nr[i] * c, ny[i], nr[i] * sn});
        }
    for (std::uint32_t i = 0; i + 1 < count; ++i)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = i * stride + s, b = a + stride;
            mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }

    // Flat base disc.
    const std::uint32_t centre = mesh.VertexCount();
    mesh.Add({0, profile.front().height, 0}, {0, -1, 0});
    for (int s = 0; s <= segments; ++s) {
        const float phi = 2 * pi * static_cast<float>(s) / static_cast<float>(segments);
        mesh.Add({profile.front().radius * Cos(phi), profile.front().height,
                  profile.front().radius * Sin(phi)},
                 {0, -1, 0});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
        mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
    // The crown: close the top ring onto the axis.
    const std::uint32_t tip = mesh.VertexCount();
    mesh.Add({0, profile.back().height + profile.back().radius * 0.5f, 0}, {0, 1, 0});
    const std::uint32_t topRing = static_cast<std::uint32_t>(count - 1) * stride;
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
        mesh.indices.insert(mesh.indices.end(), {topRing + s, tip, topRing + s + 1});
    return mesh;
}

}  // namespace vellary::host
