#include "host/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

#include <btBulletDynamicsCommon.h>
#include <nlohmann/json.hpp>

#include "host/core/ElementIds.h"
#include "host/physics/LaneFile.h"
#include "host/physics/MaterialCombine.h"
#include "host/physics/PinModel.h"

namespace vellary::host {

namespace {

// What every collision object of the world points at, so a new contact can combine the two
// colliders' materials and the contact events can name the two elements.
struct Collider {
    Element element;
    PhysicsMaterial material;
    float rollingFriction = 0;  // units; lane pieces only
};

bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                    const btCollisionObjectWrapper* w1, int, int) {
    auto* a = static_cast<const Collider*>(w0->getCollisionObject()->getUserPointer());
    auto* b = static_cast<const Collider*>(w1->getCollisionObject()->getUserPointer());
    if (a && b) {
        cp.m_combinedFriction = CombinedFriction(a->material, b->material);
        cp.m_combinedRestitution = CombinedBounce(a->material, b->material);
        // The same lever arm resists a pin spinning on its base.
        cp.m_combinedRollingFriction = std::max(a->rollingFriction, b->rollingFriction);
        cp.m_combinedSpinningFriction = cp.m_combinedRollingFriction;
    }
    return true;
}

btVector3 ToBt(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// Drag in 1/s as Bullet's per-second damping fraction: v shrinks by exp(-drag * t).
float Damping(float drag) {
    return drag <= 0 ? 0.0f : 1.0f - std::exp(-drag);
}

void HashBytes(std::uint64_t& h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

}  // namespace

struct PhysicsScene::Impl {
    struct Body : Collider {
        BodyKind kind = BodyKind::Sphere;
        std::string name;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btRigidBody> body;
        Color color;
        float scale = 1;
        // Where the element's origin was when the latest tick began: the picture draws the body
        // between this and where it is now. A body placed by hand (made, moved, turned) has
        // no motion to show, so both are the same.
        btTransform previous = btTransform::getIdentity();
        float mass = 0;  // 0: a fixed collider, no rigid body asked for yet
        bool active = true;
        bool ccd = false;
        bool held = false;             // a landing pin: rotation held until it rests
        bool retired = false;          // out of play: drawn where it lies, no longer simulated
        float quietTime = 0;           // seconds at rest in the pit
        PhysicsMaterial playMaterial;  // its own material while it is out of play
        float drag = 0, angularDrag = 0;
        float comHeight = 0;           // centre of mass above the element's origin, body frame
        float innerRadius = 0;         // for the swept sphere of continuous collision
        btVector3 tickForce{0, 0, 0};  // plain-mode forces waiting for the next tick
        Vec3 relativeForce;
        CollisionListener listener;
        bool ticked = false;  // it has been through a tick
        bool InWorld() const { return active; }
    };
    struct Piece : Collider {
        std::unique_ptr<btBoxShape> shape;
        std::unique_ptr<btRigidBody> body;
    };

    PhysicsDef def;
    PinDef pinDef;
    PinModel pinModel;
    Element camera = NewElement();
    Vec3 cameraPosition = kCameraHome;
    Vec3 cameraDirection;  // zero: as the screen's scene file says
    std::vector<Vec3> ghostLine;
    Color ghostLineColor;
    Vec3 laneCamera = kCameraHome;  // where the lane file puts the camera

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    std::map<std::uint32_t, std::unique_ptr<Body>> bodies;  // by id: creation order
    std::vector<std::unique_ptr<Piece>> pieces;
    std::vector<StaticPiece> pieceViews;
    // The pit's floor plan and the height below which a body over it is in the pit (the
    // deck's surface); and the lane's volume, if the lane file gives one.
    struct PitArea {
        float minX, maxX, minZ, maxZ;
    };
    std::vector<PitArea> pits;
    float pitCeiling = 0;
    std::optional<LaneVolume> volume;

    double accumulator = 0;
    float timeScale = 1;
    std::int64_t ticks = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> touching;  // sorted pairs (lo, hi)
    std::vector<std::pair<Element, Element>> events;
    TickListener tickListener;

    Impl(PhysicsDef d, PinDef p) : def(d), pinDef(std::move(p)), pinModel(pinDef) {
        // Bullet's globals: written only when they change. The simulator makes its first world
        // before its threads start, so the worlds rolling on them at once only read these.
        if (gContactAddedCallback != OnContactAdded) gContactAddedCallback = OnContactAdded;
        if (gDeactivationTime != def.sleepTime) gDeactivationTime = def.sleepTime;
        BuildWorld();
    }

    ~Impl() { DropAll(); }

    void BuildWorld() {
        config = std::make_unique<btDefaultCollisionConfiguration>();
        dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
        broadphase = std::make_unique<btDbvtBroadphase>();
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                          solver.get(), config.get());
        world->setGravity(btVector3(0, def.gravity, 0));
        // Bounds of sleeping bodies and of the lane's pieces do not change: only moving
        // bodies need theirs refreshed every substep.
        world->setForceUpdateAllAabbs(false);
        world->getSolverInfo().m_numIterations = def.solverIterations;
        // Bullet drops the bounce of a contact point that has lived a few substeps; a ball
        // falling through the contact margin over several short substeps would then land
        // dead. Resting contacts stay quiet anyway: below 0.2 units/s nothing bounces.
        world->getSolverInfo().m_restingContactRestitutionThreshold = 1 << 30;
    }

    void DropAll() {
        for (auto& [id, b] : bodies)
            if (b->InWorld()) world->removeRigidBody(b->body.get());
        for (auto& p : pieces)
            world->removeRigidBody(p->body.get());
        bodies.clear();
        pieces.clear();
        pieceViews.clear();
        pits.clear();
        pitCeiling = 0;
        volume.reset();
    }

    Body* Find(Element e) {
        auto it = bodies.find(e.id);
        return it == bodies.end() ? nullptr : it->second.get();
    }
    const Body* Find(Element e) const {
        auto it = bodies.find(e.id);
        return it == bodies.end() ? nullptr : it->second.get();
    }
    const Piece* FindPiece(Element e) const {
        for (const auto& p : pieces)
            if (p->element == e) return p.get();
        return nullptr;
    }

    btVector3 ComOffset(const Body& b) const { return btVector3(0, b.comHeight * b.scale, 0); }

    btTransform OriginTransform(const Body& b) const {
        btTransform t = b.body->getWorldTransform();
        t.setOrigin(t.getOrigin() - t.getBasis() * ComOffset(b));
        return t;
    }

    void SetOriginTransform(Body& b, const btTransform& origin) {
        btTransform t = origin;
        t.setOrigin(origin.getOrigin() + origin.getBasis() * ComOffset(b));
        b.body->setWorldTransform(t);
        b.body->setInterpolationWorldTransform(t);
        b.body->activate(true);
        b.previous = origin;
    }

    // Re-adds a body after its shape or mass changed, so the broadphase and the solver see
    // the new settings.
    template <typename F>
    void Rebuild(Body& b, F&& change) {
        if (b.InWorld()) world->removeRigidBody(b.body.get());
        change();
        btVector3 inertia(0, 0, 0);
        if (b.mass > 0) {
            if (b.kind == BodyKind::Pin)
                inertia = pinModel.InertiaPerMass() * (b.mass * b.scale * b.scale);
            else
                b.shape->calculateLocalInertia(b.mass, inertia);
        }
        // A body out of play stays fixed whatever its settings.
        if (b.retired)
            b.body->setMassProps(0, btVector3(0, 0, 0));
        else
            b.body->setMassProps(b.mass, inertia);
        b.body->updateInertiaTensor();
        ApplyBodySettings(b);
        if (b.InWorld()) world->addRigidBody(b.body.get());
    }

    // A body setting asked for before the mass: the element becomes dynamic with mass 1 first,
    // as a new rigid body would be.
    template <typename F>
    void EditDynamicBody(Element e, F&& change) {
        Body* b = Find(e);
        if (!b) return;
        if (b->mass <= 0) Rebuild(*b, [&] { b->mass = 1; });
        change(*b);
        ApplyBodySettings(*b);
    }

    void ApplyBodySettings(Body& b) {
        btRigidBody& r = *b.body;
        r.setCollisionFlags(r.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        r.setDamping(Damping(b.drag), Damping(b.angularDrag));
        r.setSleepingThresholds(def.linearSleepSpeed, def.angularSleepSpeed);
        if (b.mass > 0 && !def.sleeping) r.setActivationState(DISABLE_DEACTIVATION);
        if (b.ccd) {
            r.setCcdMotionThreshold(b.innerRadius * b.scale * 0.5f);
            r.setCcdSweptSphereRadius(b.innerRadius * b.scale * 0.8f);
        } else {
            r.setCcdMotionThreshold(0);
            r.setCcdSweptSphereRadius(0);
        }
    }

    Body& Add(std::unique_ptr<Body> owned, Vec3 origin) {
        Body& b = *owned;
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.shape.get());
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(static_cast<Collider*>(&b));
        bodies[b.element.id] = std::move(owned);
        btTransform t;
        t.setIdentity();
        t.setOrigin(ToBt(origin));
        SetOriginTransform(b, t);
        Rebuild(b, [] {});
        return b;
    }

    void Substep(float h) {
        for (auto& [id, b] : bodies) {
            if (!b->InWorld() || b->mass <= 0) continue;
            btVector3 f = b->tickForce;
            if (b->relativeForce != Vec3{})
                f += b->body->getWorldTransform().getBasis() * ToBt(b->relativeForce);
            if (!f.isZero()) b->body->applyCentralForce(f);
        }
        world->stepSimulation(h, 0, h);
        CollectContacts();
        ReleaseLandedPins();
    }

    void CollectContacts() {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> now;
        const int n = dispatcher->getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            bool touch = false;
            for (int j = 0; j < m->getNumContacts() && !touch; ++j)
                touch = m->getContactPoint(j).getDistance() <= def.touchDistance;
            if (!touch) continue;
            auto* a = static_cast<const Collider*>(m->getBody0()->getUserPointer());
            auto* b = static_cast<const Collider*>(m->getBody1()->getUserPointer());
            if (!a || !b) continue;
            now.emplace_back(std::min(a->element.id, b->element.id),
                             std::max(a->element.id, b->element.id));
        }
        std::sort(now.begin(), now.end());
        now.erase(std::unique(now.begin(), now.end()), now.end());
        for (const auto& pair : now)
            if (!std::binary_search(touching.begin(), touching.end(), pair))
                events.push_back({Element{pair.first}, Element{pair.second}});
        touching.swap(now);
    }

    void ReleaseLandedPins() {
        for (auto& [id, b] : bodies) {
            if (!b->held || !b->InWorld()) continue;
            bool resting = false, struck = false;
            for (const auto& [lo, hi] : touching) {
                if (lo != id && hi != id) continue;
                const Body* other = Find(Element{lo == id ? hi : lo});
                if (other && other->mass > 0)
                    struck = true;
                else
                    resting = true;
            }
            const bool slow = b->body->getLinearVelocity().length() < pinDef.releaseSpeed;
            if (struck || (resting && slow)) {
                b->held = false;
                b->body->setAngularFactor(1);
                b->body->setAngularVelocity(btVector3(0, 0, 0));
            }
        }
    }

    // The body stays where it lies as a fixed obstacle: what falls on it still lands on it,
    // but it costs no integration, no solver work of its own and no bounds updates.
    void Retire(Body& b) {
        if (b.retired) return;
        if (b.InWorld()) world->removeRigidBody(b.body.get());
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
        b.body->setMassProps(0, btVector3(0, 0, 0));
        b.body->setCollisionFlags(b.body->getCollisionFlags() |
                                  btCollisionObject::CF_STATIC_OBJECT);
        // As dead as the mat it lies on: a fixed pin that gave back every bounce would throw
        // the ball up out of the pit.
        b.playMaterial = b.material;
        b.material.bounciness = 0;
        b.material.bounceCombine = CombineMode::Minimum;
        b.retired = true;
        if (b.InWorld()) world->addRigidBody(b.body.get());
    }

    // Back into play: something moves a body the world had left lying.
    void Unretire(Body& b) {
        if (!b.retired) return;
        b.retired = false;
        b.quietTime = 0;
        b.material = b.playMaterial;
        Rebuild(b, [&] {
            b.body->setCollisionFlags(b.body->getCollisionFlags() &
                                      ~btCollisionObject::CF_STATIC_OBJECT);
        });
        b.body->activate(true);
    }

    bool InPit(const btVector3& p) const {
        if (p.y() >= pitCeiling) return false;
        for (const auto& a : pits)
            if (p.x() >= a.minX && p.x() <= a.maxX && p.z() >= a.minZ && p.z() <= a.maxZ)
                return true;
        return false;
    }

    // Once a tick: bodies that left the lane's volume are stopped below its floor, and bodies
    // at rest in the pit leave the simulation.
    void RetireFinishedBodies() {
        for (auto& [id, b] : bodies) {
            if (!b->InWorld() || b->mass <= 0 || b->retired) continue;
            btTransform t = OriginTransform(*b);
            const btVector3 p = t.getOrigin();
            if (volume &&
                (p.x() < volume->min.x || p.x() > volume->max.x || p.y() < volume->min.y ||
                 p.y() > volume->max.y || p.z() < volume->min.z || p.z() > volume->max.z)) {
                t.setOrigin(btVector3(std::clamp(p.x(), volume->min.x, volume->max.x),
                                      volume->min.y,
                                      std::clamp(p.z(), volume->min.z, volume->max.z)));
                if (b->InWorld()) world->removeRigidBody(b->body.get());
                b->body->setWorldTransform(t *
                                           btTransform(btMatrix3x3::getIdentity(), ComOffset(*b)));
                b->previous = t;  // set down, not moved there: drawn where it now lies
                world->addRigidBody(b->body.get());
                Retire(*b);
                continue;
            }
            if (!def.retireInPit || !InPit(p)) {
                b->quietTime = 0;
                continue;
            }
            const bool slow = b->body->getLinearVelocity().length() < def.pitRestSpeed &&
                              b->body->getAngularVelocity().length() < def.pitRestAngularSpeed;
            b->quietTime = slow ? b->quietTime + def.tick : 0;
            if (b->quietTime >= def.pitRestTime) Retire(*b);
        }
    }

    // A world whose balls and pins were all made since its last tick (a fresh rack and ball)
    // forgets what came before them: Bullet's arrays and its broadphase keep the order of every
    // body added and removed so far, and that order steers the solver. Put back as a fresh
    // world has them, the rack rolls the same bits whatever the world held before it, so a
    // launch recorded in one world is replayed exactly in another.
    void RenewIfAllNew() {
        bool allNew = !bodies.empty();
        for (const auto& [id, b] : bodies)
            allNew = allNew && !b->ticked;
        if (!allNew) return;
        for (auto& [id, b] : bodies)
            if (b->InWorld()) world->removeRigidBody(b->body.get());
        for (auto& p : pieces)
            world->removeRigidBody(p->body.get());
        broadphase->resetPool(dispatcher.get());
        solver->reset();
        for (auto& p : pieces)
            world->addRigidBody(p->body.get());
        for (auto& [id, b] : bodies)
            if (b->InWorld()) world->addRigidBody(b->body.get());
        touching.clear();
    }

    bool FastPins() const {
        if (def.fastSubstepsPerTick == def.substepsPerTick) return false;
        const float fast2 = def.fastPinSpeed * def.fastPinSpeed;
        for (const auto& [id, b] : bodies)
            if (b->kind == BodyKind::Pin && b->InWorld() && !b->retired && b->mass > 0 &&
                b->body->getLinearVelocity().length2() > fast2)
                return true;
        return false;
    }

    void RunTick() {
        if (gDeactivationTime != def.sleepTime) gDeactivationTime = def.sleepTime;
        RenewIfAllNew();
        for (auto& [id, b] : bodies)
            b->ticked = true;
        for (auto& [id, b] : bodies)
            b->previous = OriginTransform(*b);
        const int substeps = FastPins() ? def.fastSubstepsPerTick : def.substepsPerTick;
        const float h = def.tick / static_cast<float>(substeps);
        for (int s = 0; s < substeps; ++s)
            Substep(h);
        for (auto& [id, b] : bodies)
            b->tickForce.setZero();
        RetireFinishedBodies();
        ++ticks;
        if (tickListener) tickListener(def.tick);
    }

    void Dispatch() {
        auto pending = std::move(events);
        events.clear();
        auto call = [&](Element self, Element other) {
            Body* b = Find(self);
            if (!b || !b->listener) return;
            CollisionListener listener = b->listener;  // it may destroy its own element
            listener(other);
        };
        for (const auto& [a, b] : pending) {
            call(a, b);
            call(b, a);
        }
    }
};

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
    return impl_->Add(std::move(b), Vec3{}).element;
}

Element PhysicsScene::Instantiate(const std::string& model, Vec3 position) {
    if (model != kPinModel) return Element{};
    auto b = std::make_unique<Impl::Body>();
    b->element = NewElement();
    b->kind = BodyKind::Pin;
    b->name = "Pin0";
    b->shape = impl_->pinModel.MakeShape(1.0f);
    b->comHeight = impl_->pinModel.ComHeight();
    b->material = impl_->pinDef.material;
    b->mass = impl_->pinDef.mass;
    b->drag = impl_->pinDef.drag;
    b->angularDrag = impl_->pinDef.angularDrag;
    b->innerRadius = impl_->pinDef.BellyRadius();
    Impl::Body& pin = impl_->Add(std::move(b), position);
    if (impl_->pinDef.holdWhileLanding) {
        pin.held = true;
        pin.body->setAngularFactor(0);
    }
    return pin.element;
}

void PhysicsScene::Destroy(Element e) {
    auto it = impl_->bodies.find(e.id);
    if (it == impl_->bodies.end()) return;
    if (it->second->InWorld()) impl_->world->removeRigidBody(it->second->body.get());
    impl_->bodies.erase(it);
}

void PhysicsScene::SetActive(Element e, bool active) {
    auto* b = impl_->Find(e);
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

void PhysicsScene::SetPosition(Element e, Vec3 position) {
    if (e && e == impl_->camera) {
        impl_->cameraPosition = position;
        return;
    }
    auto* b = impl_->Find(e);
    if (!b) return;
    impl_->Unretire(*b);
    btTransform t = impl_->OriginTransform(*b);
    t.setOrigin(ToBt(position));
    impl_->SetOriginTransform(*b, t);
}

Quat PhysicsScene::Rotation(Element e) const {
    auto* b = impl_->Find(e);
    if (!b) return {};
    btQuaternion q = b->body->getWorldTransform().getRotation();
    return {q.x(), q.y(), q.z(), q.w()};
}

void PhysicsScene::SetRotation(Element e, Quat rotation) {
    auto* b = impl_->Find(e);
    if (!b) return;
    impl_->Unretire(*b);
    btTransform t = impl_->OriginTransform(*b);
    t.setRotation(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w));
    impl_->SetOriginTransform(*b, t);
}

void PhysicsScene::SetVelocity(Element e, Vec3 velocity) {
    auto* b = impl_->Find(e);
    if (!b || b->mass <= 0) return;
    impl_->Unretire(*b);
    b->body->setLinearVelocity(ToBt(velocity));
    b->body->activate(true);
}

void PhysicsScene::SetScale(Element e, float scale) {
    auto* b = impl_->Find(e);
    if (!b || scale <= 0) return;
    btTransform origin = impl_->OriginTransform(*b);
    impl_->Rebuild(*b, [&] {
        b->scale = scale;
        if (b->kind == BodyKind::Pin)
            b->shape = impl_->pinModel.MakeShape(scale);
        else
            b->shape = std::make_unique<btSphereShape>(0.5f * scale);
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
    b->tickForce += ToBt(force);
    b->body->activate(true);
}

void PhysicsScene::SetRelativeForce(Element e, Vec3 force) {
    auto* b = impl_->Find(e);
    if (!b) return;
    b->relativeForce = force;
    if (b->mass > 0) b->body->activate(true);
}

Vec3 PhysicsScene::RelativeForce(Element e) const {
    if (auto* b = impl_->Find(e)) return b->relativeForce;
    return {};
}

void PhysicsScene::OnCollisionEnter(Element e, CollisionListener listener) {
    if (auto* b = impl_->Find(e)) b->listener = std::move(listener);
}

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
        const Vec3 h = d.piece.halfExtents;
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

void PhysicsScene::Advance(float dt) {
    if (dt > 0 && impl_->timeScale > 0) impl_->accumulator += dt * impl_->timeScale;
    // A tiny allowance so 1/50 s frames run one tick each despite rounding.
    const double tick = impl_->def.tick;
    while (impl_->accumulator >= tick - 1e-7) {
        impl_->RunTick();
        impl_->accumulator -= tick;
    }
    if (impl_->accumulator < 0) impl_->accumulator = 0;
    impl_->Dispatch();
}

float PhysicsScene::TickFraction() const {
    return static_cast<float>(std::clamp(impl_->accumulator / impl_->def.tick, 0.0, 1.0));
}

void PhysicsScene::Tick() {
    impl_->RunTick();
    impl_->Dispatch();
}

void PhysicsScene::Clear() {
    impl_->DropAll();
    impl_->touching.clear();
    impl_->events.clear();
    impl_->tickListener = nullptr;
    impl_->world.reset();
    impl_->BuildWorld();
    impl_->accumulator = 0;
    impl_->ticks = 0;
    impl_->cameraPosition = impl_->laneCamera = kCameraHome;
    impl_->cameraDirection = {};
    impl_->ghostLine.clear();
    impl_->timeScale = 1;
}

void PhysicsScene::SetTimeScale(float scale) {
    impl_->timeScale = scale;
}

void PhysicsScene::ClearBodies() {
    Impl& w = *impl_;
    for (auto& [id, b] : w.bodies)
        if (b->InWorld()) w.world->removeRigidBody(b->body.get());
    w.bodies.clear();
    // With nothing left in the broadphase it starts its proxy numbering again, and the pair
    // cache then lists the pieces' pairs in the order a fresh world does; the pieces go back
    // in their loading order.
    for (auto& p : w.pieces)
        w.world->removeRigidBody(p->body.get());
    w.broadphase->resetPool(w.dispatcher.get());
    w.solver->reset();
    for (auto& p : w.pieces)
        w.world->addRigidBody(p->body.get());
    w.touching.clear();
    w.events.clear();
    w.accumulator = 0;
    w.ticks = 0;
    w.cameraPosition = w.laneCamera;
}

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

void PhysicsScene::OnTick(TickListener listener) {
    impl_->tickListener = std::move(listener);
}

bool PhysicsScene::AllAsleep() const {
    for (const auto& [id, b] : impl_->bodies) {
        if (!b->InWorld() || b->mass <= 0 || b->retired) continue;
        if (b->body->getActivationState() != ISLAND_SLEEPING) return false;
        if (!b->tickForce.isZero()) return false;
    }
    return true;
}

std::vector<Element> PhysicsScene::AwakeBodies() const {
    std::vector<Element> awake;
    for (const auto& [id, b] : impl_->bodies)
        if (b->InWorld() && b->mass > 0 && !b->retired &&
            b->body->getActivationState() != ISLAND_SLEEPING)
            awake.push_back(b->element);
    return awake;
}

bool PhysicsScene::OutOfPlay(Element e) const {
    auto* b = impl_->Find(e);
    return b && b->retired;
}

std::int64_t PhysicsScene::TickCount() const {
    return impl_->ticks;
}
const PhysicsDef& PhysicsScene::Def() const {
    return impl_->def;
}

}  // namespace vellary::host
