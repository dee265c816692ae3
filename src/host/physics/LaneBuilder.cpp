#include <algorithm>

#include <nlohmann/json.hpp>

#include "host/physics/PhysicsSceneImpl.h"

namespace vellary::host {

bool PhysicsScene::LoadLane(const nlohmann::json& lane, std::string* error) {
    std::string why;
    auto desc = ParseLane(lane, why);
    if (!desc) {
        if (error) *error = why;
        return false;
    }
    if (desc->camera) impl_->cameraPosition = impl_->laneCamera = *desc->camera;
    if (desc->volume) impl_->volume = desc->volume;
    float deckTop = -1e30f, pitTop = -1e30f;
    for (const auto& d : desc->pieces) {
        auto p = std::make_unique<Impl::Piece>();
        p->element = NewElement();
        p->material = d.material;
        p->rollingFriction = d.rollingFriction;
        p->againstPins = d.againstPins;
        const Vec3 h = d.piece.halfExtents;
        if (d.piece.kind == PieceKind::Lane && d.piece.rotation == Quat{})
            p->floorTop = d.piece.center.y + h.y;
        p->shape = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, p->shape.get());
        p->body = std::make_unique<btRigidBody>(info);
        btTransform t;
        t.setIdentity();
        t.setOrigin(ToBt(d.piece.center));
        const Quat q = d.piece.rotation;
        t.setRotation(btQuaternion(q.x, q.y, q.z, q.w));
        p->body->setWorldTransform(t);
        p->body->setUserPointer(static_cast<Collider*>(p.get()));
        p->body->setCollisionFlags(p->body->getCollisionFlags() |
                                   btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        impl_->world->addRigidBody(p->body.get());
        const Vec3 c = d.piece.center;
        if (d.piece.kind == PieceKind::Lane) deckTop = std::max(deckTop, c.y + h.y);
        if (d.piece.kind == PieceKind::PitFloor) {
            impl_->pits.push_back({c.x - h.x, c.x + h.x, c.z - h.z, c.z + h.z});
            pitTop = std::max(pitTop, c.y + h.y);
        }
        StaticPiece view = d.piece;
        view.element = p->element;
        impl_->pieceViews.push_back(view);
        impl_->pieces.push_back(std::move(p));
    }
    // Over the pit and below the deck's surface a body can never stand on the deck again.
    impl_->pitCeiling = deckTop > -1e30f ? deckTop : pitTop + 1;
    return true;
}

bool PhysicsScene::LoadLaneFile(const std::string& path, std::string* error) {
    nlohmann::json parsed;
    std::string why;
    if (!ReadLaneJson(path, parsed, why)) {
        if (error) *error = why;
        return false;
    }
    if (!LoadLane(parsed, &why)) {
        if (error) *error = path + ": " + why;
        return false;
    }
    return true;
}

}  // namespace vellary::host
