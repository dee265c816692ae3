#include "host/physics/PhysicsSceneImpl.h"

namespace vellary::host {

void PhysicsScene::ForEachVisible(const std::function<void(const VisibleBody&)>& fn) const {
    for (const auto& [id, b] : impl_->bodies) {
        if (!b->active) continue;
        VisibleBody v;
        v.element = b->element;
        v.kind = b->kind;
        btTransform t = impl_->OriginTransform(*b);
        v.position = FromBt(t.getOrigin());
        btQuaternion q = t.getRotation();
        v.rotation = {q.x(), q.y(), q.z(), q.w()};
        v.previousPosition = FromBt(b->previous.getOrigin());
        const btQuaternion p = b->previous.getRotation();
        v.previousRotation = {p.x(), p.y(), p.z(), p.w()};
        const btMatrix3x3& m = t.getBasis();
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                v.matrix[c * 4 + r] = m[r][c] * b->scale;
        v.matrix[12] = v.position.x;
        v.matrix[13] = v.position.y;
        v.matrix[14] = v.position.z;
        v.matrix[15] = 1;
        v.color = b->color;
        v.scale = b->scale;
        v.active = true;
        fn(v);
    }
}

const std::vector<StaticPiece>& PhysicsScene::StaticPieces() const {
    return impl_->pieceViews;
}
const std::vector<ProfilePoint>& PhysicsScene::PinProfile() const {
    return impl_->pinModel.Profile();
}
const PinDef& PhysicsScene::Pin() const {
    return impl_->pinDef;
}

std::string PhysicsScene::ClipOf(Element e) const {
    auto* b = impl_->Find(e);
    return b && b->kind == BodyKind::Pin ? "PinSound" : "";
}

}  // namespace vellary::host
