#include <algorithm>
#include <cmath>

#include "host/FloatMath.h"
#include "host/physics/PhysicsSceneImpl.h"

namespace vellary::host {

namespace {

// Drag in 1/s as Bullet's per-second damping fraction: v shrinks by exp(-drag * t).
float Damping(float drag) {
    return drag <= 0 ? 0.0f : 1.0f - Exp(-drag);
}

}  // namespace

void PhysicsScene::Impl::ApplyBodySettings(Body& b) {
    btRigidBody& r = *b.body;
    // Bullet calls its contact-added callback only for contacts where an object carries this flag.
    // Or-ing it in keeps the flags already set.
    r.setCollisionFlags(r.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    r.setDamping(Damping(b.drag), Damping(b.angularDrag));
    r.setSleepingThresholds(def.linearSleepSpeed, def.angularSleepSpeed);
    // Bullet holds this state against later activate calls, so with sleeping off a dynamic body
    // stays awake.
    if (b.mass > 0 && !def.sleeping) r.setActivationState(DISABLE_DEACTIVATION);
    if (b.ccd) {
        // Continuous collision starts once a step moves the body further than half its inner
        // radius. A ball of radius 0.5 at scale 1 gets a threshold of 0.25 and a swept sphere of
        // 0.4, kept smaller than the body itself.
        r.setCcdMotionThreshold(b.innerRadius * b.scale * 0.5f);
        r.setCcdSweptSphereRadius(b.innerRadius * b.scale * 0.8f);
    } else {
        // A zero threshold switches Bullet's swept test off.
        r.setCcdMotionThreshold(0);
        r.setCcdSweptSphereRadius(0);
    }
}

PhysicsScene::Impl::Body& PhysicsScene::Impl::Add(std::unique_ptr<Body> owned, Vec3 origin) {
    Body& b = *owned;
    // Built with mass 0 and no motion state; Rebuild below sets the real mass and inertia.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.shape.get());
    b.body = std::make_unique<btRigidBody>(info);
    // The cast fixes the type behind the void pointer: whoever reads it back must cast to
    // Collider, not Body.
    b.body->setUserPointer(static_cast<Collider*>(&b));
    bodies[b.element.id] = std::move(owned);
    btTransform t;
    t.setIdentity();
    t.setOrigin(ToBt(origin));
    // Placed before Rebuild adds it to the world, so the broadphase first sees the body where it
    // belongs.
    SetOriginTransform(b, t);
    Rebuild(b, [] {});
    return b;
}

PhysicsScene::PhysicsScene(PhysicsDef def, PinDef pin)
    : impl_(std::make_unique<Impl>(def, std::move(pin))) {}

PhysicsScene::~PhysicsScene() = default;

Element PhysicsScene::CreateSphere() {
    auto b = std::make_unique<Impl::Body>();
    b->element = NewElement();
    b->kind = BodyKind::Sphere;
    b->name = kBallName;
    b->shape = std::make_unique<btSphereShape>(0.5f);
    b->innerRadius = 0.5f;
    b->ball = true;
    return impl_->Add(std::move(b), Vec3{}).element;
}

Element PhysicsScene::Instantiate(const std::string& model, Vec3 position) {
    if (model != kPinModel) return Element{};
    auto b = std::make_unique<Impl::Body>();
    b->element = NewElement();
    b->kind = BodyKind::Pin;
    b->name = "Pin0";
    b->shape = impl_->pinModel.MakeShape(1.0f);
    // Must be set before Add, which uses it to place the centre of mass above the given position.
    b->comHeight = impl_->pinModel.ComHeight();
    b->material = impl_->pinDef.material;
    b->ownKind = {true, impl_->pinDef.pinOnPinFriction, impl_->pinDef.pinOnPinBounce};
    b->mass = impl_->pinDef.mass;
    b->drag = impl_->pinDef.drag;
    b->angularDrag = impl_->pinDef.angularDrag;
    b->innerRadius = impl_->pinDef.BellyRadius();
    Impl::Body& pin = impl_->Add(std::move(b), position);
    if (impl_->pinDef.holdWhileLanding) {
        // Done after Add because the Bullet body does not exist before. A zero angular factor
        // keeps contacts from turning the pin while it can still fall.
        pin.held = true;
        pin.body->setAngularFactor(0);
    }
    return pin.element;
}

void PhysicsScene::Destroy(Element e) {
    auto it = impl_->bodies.find(e.id);
    if (it == impl_->bodies.end()) return;
    // The world holds a plain pointer to the body, so it must let go before erase frees it. An
    // inactive body is already out.
    if (it->second->InWorld()) impl_->world->removeRigidBody(it->second->body.get());
    impl_->bodies.erase(it);
}

void PhysicsScene::SetActive(Element e, bool active) {
    auto* b = impl_->Find(e);
    // The early return also keeps a body from being added to the world twice. A hidden body stays
    // registered with its transform.
    if (!b || b->active == active) return;
    b->active = active;
    if (active) {
        impl_->world->addRigidBody(b->body.get());
        // Shown again: back in play, wherever it lay.
        impl_->Unretire(*b);
        b->body->activate(true);
    } else {
        impl_->world->removeRigidBody(b->body.get());
    }
}

bool PhysicsScene::IsActive(Element e) const {
    if (auto* b = impl_->Find(e)) return b->active;
    // Lane pieces and the camera cannot be hidden, so existing is the same as being active.
    return Exists(e);
}

bool PhysicsScene::Exists(Element e) const {
    return impl_->Find(e) || impl_->FindPiece(e) || (e && e == impl_->camera);
}

std::string PhysicsScene::Name(Element e) const {
    if (auto* b = impl_->Find(e)) return b->name;
    for (const auto& p : impl_->pieceViews)
        if (p.element == e) return p.name;
    if (e && e == impl_->camera) return "MainCamera";
    return "";
}

Vec3 PhysicsScene::Position(Element e) const {
    if (auto* b = impl_->Find(e)) return FromBt(impl_->OriginTransform(*b).getOrigin());
    for (const auto& p : impl_->pieceViews)
        if (p.element == e) return p.center;
    if (e && e == impl_->camera) return impl_->cameraPosition;
    return {};
}

Vec3 PhysicsScene::ShownPosition(Element e) const {
    auto* b = impl_->Find(e);
    if (!b) return Position(e);
    // As the renderer draws it (DrawnBodies): TickFraction of the way from the previous tick.
    const Vec3 from = FromBt(b->previous.getOrigin());
    const Vec3 to = FromBt(impl_->OriginTransform(*b).getOrigin());
    const float share = TickFraction();
    return {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share,
            from.z + (to.z - from.z) * share};
}

void PhysicsScene::SetPosition(Element e, Vec3 position) {
    if (e && e == impl_->camera) {
        impl_->cameraPosition = position;
        return;
    }
    auto* b = impl_->Find(e);
    if (!b) return;
    impl_->Unretire(*b);
    // Only the origin is replaced, so the body keeps its rotation.
    btTransform t = impl_->OriginTransform(*b);
    t.setOrigin(ToBt(position));
    impl_->SetOriginTransform(*b, t);
}

Quat PhysicsScene::Rotation(Element e) const {
    auto* b = impl_->Find(e);
    if (!b) return {};
    // The origin and the centre of mass share one rotation, so no conversion is needed.
    btQuaternion q = b->body->getWorldTransform().getRotation();
    return {q.x(), q.y(), q.z(), q.w()};
}

bool PhysicsScene::Touching(Element a, Element b) const {
    const Impl::ElementPair pair{std::min(a.id, b.id), std::max(a.id, b.id)};
    return std::binary_search(impl_->touching.begin(), impl_->touching.end(), pair);
}

bool PhysicsScene::TouchingAny(Element e) const {
    return std::any_of(
        impl_->touching.begin(), impl_->touching.end(),
        [&](const Impl::ElementPair& p) { return p.first == e.id || p.second == e.id; });
}

void PhysicsScene::SetRotation(Element e, Quat rotation) {
    auto* b = impl_->Find(e);
    if (!b) return;
    impl_->Unretire(*b);
    // Setting the rotation on the origin's transform turns a pin about its origin; its centre of
    // mass is then moved to match.
    btTransform t = impl_->OriginTransform(*b);
    t.setRotation(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w));
    impl_->SetOriginTransform(*b, t);
}

void PhysicsScene::SetVelocity(Element e, Vec3 velocity) {
    auto* b = impl_->Find(e);
    if (!b || b->mass <= 0) return;
    impl_->Unretire(*b);
    b->body->setLinearVelocity(ToBt(velocity));
    // Bullet does not move a sleeping body, so the new velocity needs it awake.
    b->body->activate(true);
}

void PhysicsScene::SetScale(Element e, float scale) {
    auto* b = impl_->Find(e);
    if (!b || scale <= 0) return;
    // Taken before the change, since the centre of mass offset grows with scale. With a comHeight
    // of 0.4, going from scale 1 to 2 lifts the centre from 0.4 to 0.8, and the origin put back
    // below stays where it was.
    btTransform origin = impl_->OriginTransform(*b);
    impl_->Rebuild(*b, [&] {
        b->scale = scale;
        if (b->kind == BodyKind::Pin)
            b->shape = impl_->pinModel.MakeShape(scale);
        else
            b->shape = std::make_unique<btSphereShape>(0.5f * scale);
        // Assigning b->shape freed the old shape, so the body must be pointed at the new one
        // before Rebuild uses it again.
        b->body->setCollisionShape(b->shape.get());
    });
    impl_->SetOriginTransform(*b, origin);
}

void PhysicsScene::SetColor(Element e, Color color) {
    if (auto* b = impl_->Find(e)) b->color = color;
}

Color PhysicsScene::GetColor(Element e) const {
    if (auto* b = impl_->Find(e)) return b->color;
    for (const auto& p : impl_->pieceViews)
        if (p.element == e) return p.color;
    return {};
}

Element PhysicsScene::Camera() const {
    return impl_->camera;
}
void PhysicsScene::SetCameraPosition(Vec3 position) {
    impl_->cameraPosition = position;
}
Vec3 PhysicsScene::CameraPosition() const {
    return impl_->cameraPosition;
}
void PhysicsScene::SetCameraDirection(Vec3 direction) {
    impl_->cameraDirection = direction;
}
Vec3 PhysicsScene::CameraDirection() const {
    return impl_->cameraDirection;
}
void PhysicsScene::SetGhostLine(const std::vector<Vec3>& points, Color color) {
    impl_->ghostLine = points;
    impl_->ghostLineColor = color;
}
const std::vector<Vec3>& PhysicsScene::GhostLine() const {
    return impl_->ghostLine;
}
Color PhysicsScene::GhostLineColor() const {
    return impl_->ghostLineColor;
}

void PhysicsScene::SetMass(Element e, float mass) {
    auto* b = impl_->Find(e);
    // Zero is ignored too, so a dynamic element cannot be made fixed through this call.
    if (!b || mass <= 0) return;
    impl_->Rebuild(*b, [&] { b->mass = mass; });
}

void PhysicsScene::SetDrag(Element e, float drag) {
    impl_->EditDynamicBody(e, [&](auto& b) { b.drag = drag; });
}

void PhysicsScene::SetAngularDrag(Element e, float drag) {
    impl_->EditDynamicBody(e, [&](auto& b) { b.angularDrag = drag; });
}

void PhysicsScene::SetContinuousCollision(Element e, bool on) {
    impl_->EditDynamicBody(e, [&](auto& b) { b.ccd = on; });
}

void PhysicsScene::SetMaterial(Element e, const PhysicsMaterial& material) {
    // No Rebuild is needed: the material sits in the Collider that the Bullet body points at.
    if (auto* b = impl_->Find(e)) b->material = material;
}

PhysicsMaterial PhysicsScene::Material(Element e) const {
    if (auto* b = impl_->Find(e)) return b->material;
    for (const auto& p : impl_->pieces)
        if (p->element == e) return p->material;
    return {};
}

Vec3 PhysicsScene::Velocity(Element e) const {
    auto* b = impl_->Find(e);
    if (!b || b->mass <= 0) return {};
    return FromBt(b->body->getLinearVelocity());
}

void PhysicsScene::AddForce(Element e, Vec3 force) {
    auto* b = impl_->Find(e);
    if (!b || b->mass <= 0) return;
    impl_->Unretire(*b);
    // Forces add up until a tick takes them: two calls of 5 along z count as 10.
    b->tickForce += ToBt(force);
    b->body->activate(true);
}

void PhysicsScene::SetRelativeForce(Element e, Vec3 force) {
    auto* b = impl_->Find(e);
    if (!b) return;
    // Replaces the earlier value instead of adding to it, and is stored even while the element has
    // no mass.
    b->relativeForce = force;
    if (b->mass > 0) b->body->activate(true);
}

Vec3 PhysicsScene::RelativeForce(Element e) const {
    if (auto* b = impl_->Find(e)) return b->relativeForce;
    return {};
}

}  // namespace vellary::host
