#pragma once

// The inside of PhysicsScene, shared by the files that make it up, one a job: the element
// registry (PhysicsScene.cpp), the world and its ticks (PhysicsWorld.cpp), the lane's fixed
// pieces (LaneBuilder.cpp), taking finished bodies out of play (PinRetirement.cpp), the state
// hash (StateHash.cpp) and the bodies the renderer draws (VisibleBodies.cpp). Only those
// include it.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "host/core/ElementIds.h"
#include "host/physics/LaneFile.h"
#include "host/physics/MaterialCombine.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/PinModel.h"

namespace vellary::host {

// What every collision object of the world points at, so a new contact can combine the two
// colliders' materials and the contact events can name the two elements.
struct Collider {
    Element element;
    PhysicsMaterial material;
    float rollingFriction = 0;   // units; lane pieces only
    OwnKindFigures ownKind;      // pins in play: how they meet each other
    OwnKindFigures againstPins;  // lane pieces: how a pin in play meets this one, if given
    bool ball = false;           // the ball (a sphere)
    // Lane pieces the ball rolls on (kind lane, not turned): the height of their top face.
    std::optional<float> floorTop;
};

inline btVector3 ToBt(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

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
        // Its speeds as the substep running now began: a new contact's approach speed is read
        // from them, since the solver has already pushed the two apart when it is found.
        btVector3 stepVelocity{0, 0, 0}, stepSpin{0, 0, 0};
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
    using ElementPair = std::pair<std::uint32_t, std::uint32_t>;  // ids, (lo, hi)
    std::vector<ElementPair> touching;                            // sorted
    // Pairs with contact points that do not touch yet, sorted, with the fastest they closed.
    std::vector<std::pair<ElementPair, float>> nearing;
    struct NearManifold {
        ElementPair pair;
        int index;  // in the dispatcher's list
        const btPersistentManifold* manifold;
        bool touch;
    };
    std::vector<NearManifold> foundScratch;
    std::vector<ElementPair> touchingScratch;
    std::vector<std::pair<ElementPair, float>> nearingScratch;
    std::vector<Contact> events;    // begun since the last dispatch
    std::vector<Contact> contacts;  // handed to the reader at the last dispatch
    ContactReader contactReader;
    TickListener tickListener;

    Impl(PhysicsDef d, PinDef p);
    ~Impl() { DropAll(); }

    // --- The element registry ------------------------------------------------------------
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

    void ApplyBodySettings(Body& b);
    Body& Add(std::unique_ptr<Body> owned, Vec3 origin);

    // --- The world -----------------------------------------------------------------------
    void BuildWorld();
    void DropAll();
    void Substep(float h);
    void CollectContacts();
    // How fast the two bodies of a manifold were closing at its touching points, units/s.
    float ApproachSpeed(const btPersistentManifold& m) const;
    void ReleaseLandedPins();
    // A world whose balls and pins were all made since its last tick (a fresh rack and ball)
    // forgets what came before them: Bullet's arrays and its broadphase keep the order of every
    // body added and removed so far, and that order steers the solver. Put back as a fresh
    // world has them, the rack rolls the same bits whatever the world held before it, so a
    // launch recorded in one world is replayed exactly in another.
    void RenewIfAllNew();
    bool FastPins() const;
    void RunTick();
    void Dispatch();

    // --- Out of play ---------------------------------------------------------------------
    // The body stays where it lies as a fixed obstacle: what falls on it still lands on it,
    // but it costs no integration, no solver work of its own and no bounds updates.
    void Retire(Body& b);
    // Back into play: something moves a body the world had left lying.
    void Unretire(Body& b);
    bool InPit(const btVector3& p) const;
    // Once a tick: bodies that left the lane's volume are stopped below its floor, and bodies
    // at rest in the pit leave the simulation.
    void RetireFinishedBodies();
};

}  // namespace vellary::host
