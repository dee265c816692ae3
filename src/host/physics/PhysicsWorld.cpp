#include <algorithm>

#include "host/physics/BulletMath.h"
#include "host/physics/MaterialCombine.h"
#include "host/physics/PhysicsSceneImpl.h"

namespace vellary::host {

namespace {

// Contact manifolds (and collision algorithms) a world keeps ready.
constexpr int kManifoldPool = 256;
// How far below a floor's top face a contact point on its rounded edge still counts as on the face.
constexpr float kFloorEdge = 0.01f;

// The pin deck lies a hair below the lane. Running onto it, the ball passes within reach of the
// deck's rounded front edge, where Bullet finds a contact whose normal leans back like a ramp's:
// the solver then throws the ball up (by as much as 1.3 units/s in one substep, in one roll in
// nine) and spins it, just before it meets the head pin. On a floor's top face, edge or not,
// the ball meets the face itself.
void FlattenOnFloor(btManifoldPoint& cp, const Collider& a, const Collider& b) {
    if (a.ball && b.floorTop && cp.getPositionWorldOnB().y() >= *b.floorTop - kFloorEdge)
        cp.m_normalWorldOnB = btVector3(0, 1, 0);
    else if (b.ball && a.floorTop && cp.getPositionWorldOnA().y() >= *a.floorTop - kFloorEdge)
        cp.m_normalWorldOnB = btVector3(0, -1, 0);
}

bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                    const btCollisionObjectWrapper* w1, int, int) {
    auto* a = static_cast<const Collider*>(w0->getCollisionObject()->getUserPointer());
    auto* b = static_cast<const Collider*>(w1->getCollisionObject()->getUserPointer());
    if (a && b) {
        ContactFigures c = CombinedContact(a->material, a->ownKind, b->material, b->ownKind);
        // A piece with figures of its own for pins gives them to a pin that meets it (a pin
        // at rest in the pit is fixed, as the pieces are, and meets none of them).
        for (const auto& [pin, piece] : {std::pair{a, b}, std::pair{b, a}})
            if (pin->ownKind.given && piece->againstPins.given)
                c = {piece->againstPins.friction, piece->againstPins.bounce};
        FlattenOnFloor(cp, *a, *b);
        cp.m_combinedFriction = c.friction;
        cp.m_combinedRestitution = c.bounce;
        // The same lever arm resists a pin spinning on its base.
        cp.m_combinedRollingFriction = std::max(a->rollingFriction, b->rollingFriction);
        cp.m_combinedSpinningFriction = cp.m_combinedRollingFriction;
    }
    return true;
}

}  // namespace

PhysicsScene::Impl::Impl(PhysicsDef d, PinDef p) : def(d), pinDef(std::move(p)), pinModel(pinDef) {
    // Bullet's globals: written only when they change. The simulator makes its first world
    // before its threads start, so the worlds rolling on them at once only read these.
    if (gContactAddedCallback != OnContactAdded) gContactAddedCallback = OnContactAdded;
    if (gDeactivationTime != def.sleepTime) gDeactivationTime = def.sleepTime;
    static const bool gameMath = BulletMathLinked();
    (void)gameMath;
    BuildWorld();
}

void PhysicsScene::Impl::BuildWorld() {
    // Bullet's default pools hold 4096 contact manifolds and as many collision algorithms,
    // 4.6 MB a world, made and touched whether used or not; a rack, a ball and the lane's pieces
    // have a few dozen pairs at most, and a pool that runs out takes more from the heap. The old
    // world's pools go before the new one's are made.
    world.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    config.reset();
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kManifoldPool;
    config = std::make_unique<btDefaultCollisionConfiguration>(pools);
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
    world->getSolverInfo().m_leastSquaresResidualThreshold = def.solverResidual;
    // Bullet drops the bounce of a contact point that has lived a few substeps; a ball
    // falling through the contact margin over several short substeps would then land
    // dead. Resting contacts stay quiet anyway: below 0.2 units/s nothing bounces.
    world->getSolverInfo().m_restingContactRestitutionThreshold = 1 << 30;
}

void PhysicsScene::Impl::DropAll() {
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

void PhysicsScene::Impl::Substep(float h) {
    for (auto& [id, b] : bodies) {
        b->stepVelocity = b->body->getLinearVelocity();
        b->stepSpin = b->body->getAngularVelocity();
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

void PhysicsScene::Impl::CollectContacts() {
    // Every manifold with points, by the two elements it joins (a pin's hull of several pieces
    // can meet one body through more than one), and whether it touches. The lists are the
    // world's own, kept between substeps so that a substep allocates nothing.
    std::vector<NearManifold>& found = foundScratch;
    found.clear();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        bool touch = false;
        for (int j = 0; j < m->getNumContacts() && !touch; ++j)
            touch = m->getContactPoint(j).getDistance() <= def.touchDistance;
        auto* a = static_cast<const Collider*>(m->getBody0()->getUserPointer());
        auto* b = static_cast<const Collider*>(m->getBody1()->getUserPointer());
        if (!a || !b) continue;
        found.push_back(
            {{std::min(a->element.id, b->element.id), std::max(a->element.id, b->element.id)},
             i,
             m,
             touch});
    }
    // By pair, and within a pair in the dispatcher's order.
    std::sort(found.begin(), found.end(), [](const NearManifold& x, const NearManifold& y) {
        return x.pair != y.pair ? x.pair < y.pair : x.index < y.index;
    });
    std::vector<ElementPair>& nowTouching = touchingScratch;
    std::vector<std::pair<ElementPair, float>>& nowNearing = nearingScratch;
    nowTouching.clear();
    nowNearing.clear();
    for (std::size_t i = 0; i < found.size();) {
        const ElementPair pair = found[i].pair;
        const bool wasTouching = std::binary_search(touching.begin(), touching.end(), pair);
        // The solver pushes the two apart from the step their points appear, before they touch:
        // the speed they met at is the fastest they closed while near.
        auto seen =
            std::lower_bound(nearing.begin(), nearing.end(), pair,
                             [](const auto& e, const ElementPair& p) { return e.first < p; });
        float approach = seen != nearing.end() && seen->first == pair ? seen->second : 0;
        bool touch = false;
        for (; i < found.size() && found[i].pair == pair; ++i) {
            touch = touch || found[i].touch;
            if (!wasTouching) approach = std::max(approach, ApproachSpeed(*found[i].manifold));
        }
        if (touch) {
            nowTouching.push_back(pair);
            if (!wasTouching)
                events.push_back({Element{pair.first}, Element{pair.second}, approach});
        } else {
            nowNearing.emplace_back(pair, approach);
        }
    }
    touching.swap(nowTouching);
    nearing.swap(nowNearing);
}

float PhysicsScene::Impl::ApproachSpeed(const btPersistentManifold& m) const {
    const Body* a = Find(static_cast<const Collider*>(m.getBody0()->getUserPointer())->element);
    const Body* b = Find(static_cast<const Collider*>(m.getBody1()->getUserPointer())->element);
    // A lane piece never moves.
    auto velocityAt = [](const Body* body, const btVector3& point) {
        if (!body) return btVector3(0, 0, 0);
        return body->stepVelocity +
               body->stepSpin.cross(point - body->body->getCenterOfMassPosition());
    };
    float fastest = 0;
    for (int j = 0; j < m.getNumContacts(); ++j) {
        const btManifoldPoint& p = m.getContactPoint(j);
        // The normal points from b's surface towards a: closing, a moves against it.
        const btVector3 closing =
            velocityAt(b, p.getPositionWorldOnB()) - velocityAt(a, p.getPositionWorldOnA());
        fastest = std::max(fastest, static_cast<float>(closing.dot(p.m_normalWorldOnB)));
    }
    return fastest;
}

void PhysicsScene::Impl::ReleaseLandedPins() {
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

void PhysicsScene::Impl::RenewIfAllNew() {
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
    nearing.clear();
}

bool PhysicsScene::Impl::FastPins() const {
    if (def.fastSubstepsPerTick == def.substepsPerTick) return false;
    const float fast2 = def.fastPinSpeed * def.fastPinSpeed;
    for (const auto& [id, b] : bodies)
        if (b->kind == BodyKind::Pin && b->InWorld() && !b->retired && b->mass > 0 &&
            b->body->getLinearVelocity().length2() > fast2)
            return true;
    return false;
}

void PhysicsScene::Impl::RunTick() {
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

void PhysicsScene::Impl::Dispatch() {
    contacts = std::move(events);
    events.clear();
    if (contacts.empty() || !contactReader) return;
    ContactReader reader = contactReader;  // it may replace itself
    reader(contacts);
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
    impl_->nearing.clear();
    impl_->events.clear();
    impl_->contacts.clear();
    impl_->contactReader = nullptr;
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
    w.nearing.clear();
    w.events.clear();
    w.contacts.clear();
    w.accumulator = 0;
    w.ticks = 0;
    w.cameraPosition = w.laneCamera;
}

void PhysicsScene::OnContacts(ContactReader reader) {
    impl_->contactReader = std::move(reader);
}

const std::vector<Scene::Contact>& PhysicsScene::Contacts() const {
    return impl_->contacts;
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

std::int64_t PhysicsScene::TickCount() const {
    return impl_->ticks;
}
const PhysicsDef& PhysicsScene::Def() const {
    return impl_->def;
}

}  // namespace vellary::host
