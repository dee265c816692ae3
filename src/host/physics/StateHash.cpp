#include "host/physics/PhysicsSceneImpl.h"

namespace vellary::host {

namespace {

void HashBytes(std::uint64_t& h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

}  // namespace

std::uint64_t PhysicsScene::StateHash() const {
    std::uint64_t h = 14695981039346656037ull;
    // Bodies in creation order; their ids are left out, so the same roll hashes the same
    // whatever was made before it in the process.
    std::uint32_t index = 0;
    for (const auto& [id, b] : impl_->bodies) {
        HashBytes(h, &index, sizeof index);
        ++index;
        const unsigned char active = b->active ? 1 : 0;
        HashBytes(h, &active, 1);
        const btTransform& t = b->body->getWorldTransform();
        float values[12];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                values[r * 3 + c] = t.getBasis()[r][c];
        values[9] = t.getOrigin().x();
        values[10] = t.getOrigin().y();
        values[11] = t.getOrigin().z();
        HashBytes(h, values, sizeof values);
    }
    return h;
}

}  // namespace vellary::host
