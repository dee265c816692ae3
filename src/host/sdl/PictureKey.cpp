#include "host/sdl/PictureKey.h"

#include <cmath>
#include <cstring>
#include <string>

#include "host/physics/PhysicsScene.h"
#include "host/sdl/WorldRenderer.h"
#include "host/ui/UiElement.h"

namespace vellary::host {

namespace {

// FNV-1a over the bytes of the values folded in.
class Fold {
  public:
    template <typename T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        Bytes(bytes, sizeof(T));
    }
    void Add(const std::string& text) {
        Add(text.size());
        Bytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    }
    std::uint64_t Value() const { return h_; }

  private:
    void Bytes(const unsigned char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            h_ ^= p[i];
            h_ *= 1099511628211ull;
        }
    }
    std::uint64_t h_ = 14695981039346656037ull;
};

void AddColor(Fold& f, Color c) {
    f.Add(c.r), f.Add(c.g), f.Add(c.b), f.Add(c.a);
}

void AddVec(Fold& f, Vec3 v) {
    f.Add(v.x), f.Add(v.y), f.Add(v.z);
}

}  // namespace

std::uint64_t LaneKey(const PhysicsScene& scene, const CameraView& view, int width, int height) {
    Fold f;
    f.Add(width), f.Add(height);
    AddVec(f, scene.CameraPosition());
    AddVec(f, view.lookDirection);
    f.Add(view.verticalFov);
    const auto& pieces = scene.StaticPieces();
    f.Add(pieces.size());
    for (const StaticPiece& p : pieces) {
        f.Add(p.element.id);
        AddVec(f, p.center);
        AddVec(f, p.halfExtents);
        AddColor(f, p.color);
    }
    return f.Value();
}

std::uint64_t BodyLook(const VisibleBody& b) {
    Fold f;
    f.Add(b.element.id);
    f.Add(b.kind);
    // To a quarter of a millimetre: a pin at rest that the physics nudges by a hair from tick to
    // tick moves no pixel, and its part of the lane need not be drawn again.
    for (float m : b.matrix)
        f.Add(std::lround(m * 4096.0f));
    AddColor(f, b.color);
    return f.Value();
}

std::uint64_t ElementLook(const UiElement& e, bool held) {
    Fold f;
    f.Add(e.kind);
    f.Add(held);
    f.Add(e.pos.x), f.Add(e.pos.y), f.Add(e.size.x), f.Add(e.size.y);
    f.Add(e.pivot.x), f.Add(e.pivot.y), f.Add(e.rotation), f.Add(e.scale);
    AddColor(f, e.color);
    AddColor(f, e.textColor);
    f.Add(e.text);
    f.Add(e.font), f.Add(e.bold), f.Add(e.align), f.Add(e.radius);
    f.Add(e.shape);
    return f.Value();
}

}  // namespace vellary::host
