#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/Types.h"

namespace vellary::host {

// How two colliders' friction or bounce values meet at a contact. Where the two colliders ask
// for different modes, the stronger mode wins: Average < Minimum < Multiply < Maximum.
enum class CombineMode { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// The scene's contract with the game: the pin model every rack copies, the name the ball's
// sphere carries (the pin sound knows the ball by it) and the camera's home behind the start
// spot, where every screen's camera stands until a roll moves it.
inline constexpr const char* kPinModel = "Prefabs/Pin0";
inline constexpr const char* kBallName = "Sphere";
inline constexpr Vec3 kCameraHome{0, 3.5f, -11};

struct PhysicsMaterial {
    float bounciness = 0;  // 0-1
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    CombineMode frictionCombine = CombineMode::Average;
    CombineMode bounceCombine = CombineMode::Average;
};

// The 3D scene with physics. Bodies move only when the host advances the world (between
// frames, in ticks of 0.02 s); everything here is called on the main thread.
class Scene {
  public:
    virtual ~Scene() = default;

    // A sphere mesh of diameter 1 with a sphere collider of the same size, at the origin, with no
    // rigid body until one is asked for (SetMass and friends add it). Named "Sphere".
    virtual Element CreateSphere() = 0;
    // A copy of a model resource ("Prefabs/Pin0") at a position, identity rotation.
    virtual Element Instantiate(const std::string& model, Vec3 position) = 0;
    // Removes the element and its body now. Its handle is invalid afterwards; further calls with
    // it are ignored.
    virtual void Destroy(Element e) = 0;
    // Deactivated: not drawn, no collisions, keeps its position.
    virtual void SetActive(Element e, bool active) = 0;
    virtual bool IsActive(Element e) const = 0;
    virtual bool Exists(Element e) const = 0;

    virtual std::string Name(Element e) const = 0;
    virtual Vec3 Position(Element e) const = 0;
    // Where the picture shows the element this frame: a body drawn between its last two physics
    // ticks (Position is the last tick's), anything else where it is.
    virtual Vec3 ShownPosition(Element e) const = 0;
    // The element's rotation (identity for one without a body).
    virtual Quat Rotation(Element e) const = 0;
    virtual void SetPosition(Element e, Vec3 position) = 0;
    // Uniform scale of the element and its collider.
    virtual void SetScale(Element e, float scale) = 0;
    virtual void SetColor(Element e, Color color) = 0;
    virtual Color GetColor(Element e) const = 0;

    virtual Element Camera() const = 0;
    virtual void SetCameraPosition(Vec3 position) = 0;
    virtual Vec3 CameraPosition() const = 0;
    // Where the camera faces, as a direction from its position; zero (the default) faces
    // where the screen's scene file says.
    virtual void SetCameraDirection(Vec3 direction) = 0;
    virtual Vec3 CameraDirection() const = 0;
    // A thin line drawn on the lane through these points in order, in the given colour (a
    // replay's ghost line: the ball's path from the release); none while empty, as every scene
    // starts.
    virtual void SetGhostLine(const std::vector<Vec3>& points, Color color) = 0;

    // Rigid body settings; the first of these calls gives the element a dynamic rigid body.
    virtual void SetMass(Element e, float mass) = 0;
    // Linear and angular drag in 1/s; 0 means none.
    virtual void SetDrag(Element e, float drag) = 0;
    virtual void SetAngularDrag(Element e, float drag) = 0;
    virtual void SetContinuousCollision(Element e, bool on) = 0;
    // The collider's own material instance; changing it affects no other collider.
    virtual void SetMaterial(Element e, const PhysicsMaterial& material) = 0;
    virtual PhysicsMaterial Material(Element e) const = 0;
    virtual Vec3 Velocity(Element e) const = 0;

    // Plain force mode: the force acts for exactly one whole physics tick (0.02 s), so it gives
    // the body force × 0.02 of momentum whatever the substep count.
    virtual void AddForce(Element e, Vec3 force) = 0;
    // A constant force given in the body's own (rolling) frame, acting on every substep until
    // replaced or until the body is destroyed.
    virtual void SetRelativeForce(Element e, Vec3 force) = 0;
    virtual Vec3 RelativeForce(Element e) const = 0;

    // Two bodies that came to touch in a physics step, and how fast they were closing on each
    // other along the contact's normal just before: units/s, 0 when they met without closing (a
    // body set down touching another). A rolled ball meets the pins at 0.7 to 15.
    struct Contact {
        Element a, b;  // a made before b
        float approachSpeed = 0;
    };
    // Called once after the physics of each frame (and of each Tick) with every contact that
    // began in it, in the order they began; not called when none began. The reader may destroy
    // or hide elements. One reader a scene; an empty one removes it.
    using ContactReader = std::function<void(const std::vector<Contact>& contacts)>;
    virtual void OnContacts(ContactReader reader) = 0;

    // Called at the end of every physics tick with the tick's seconds, before the frame's
    // collision listeners: a recorder of the ball's path reads positions tick by tick. One
    // listener a scene; an empty one removes it.
    using TickListener = std::function<void(float seconds)>;
    virtual void OnTick(TickListener listener) = 0;

    // True when every active body is at rest and nothing is pushing one (the physics let it
    // sleep): until something wakes them, more time changes nothing, so a roll's count is
    // already final.
    virtual bool AllAsleep() const = 0;

    // Seconds of world time a second of frame time runs (1, real time, unless set): a replay's
    // slow motion is 0.5; 0 stops the world.
    virtual void SetTimeScale(float scale) = 0;
    // One physics tick at once, listeners included: a replay brings its world to the launch.
    virtual void Tick() = 0;
};

}  // namespace vellary::host
