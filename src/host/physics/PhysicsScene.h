#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/Scene.h"
#include "host/physics/PhysicsDef.h"
#include "host/physics/PhysicsTypes.h"
#include "host/physics/PinDef.h"

namespace vellary::host {

// The Bullet world behind the Scene interface, shared by the window and the headless host.
// Owns every 3D element (ball, pins, lane pieces, camera) and their bodies; handles come from
// the shared element id space. Main thread only.
//
// Time: Advance(dt) runs whole ticks (PhysicsDef::tick, 0.02 s) from a time accumulator; each
// tick is cut into PhysicsDef::substepsPerTick fixed substeps. The contacts that begin are
// collected as data during the substeps and handed to the contact reader when Advance is done,
// so the reader may destroy or hide elements freely.
//
// Determinism: the same calls in the same order give bit-identical transforms. Clear() builds
// a fresh world, so nothing of one screen's world leaks into the next.
class PhysicsScene : public Scene {
  public:
    explicit PhysicsScene(PhysicsDef def = {}, PinDef pin = {});
    ~PhysicsScene() override;
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // --- Scene ---------------------------------------------------------------------------
    Element CreateSphere() override;
    Element Instantiate(const std::string& model, Vec3 position) override;
    void Destroy(Element e) override;
    void SetActive(Element e, bool active) override;
    bool IsActive(Element e) const override;
    bool Exists(Element e) const override;
    std::string Name(Element e) const override;
    Vec3 Position(Element e) const override;
    Vec3 ShownPosition(Element e) const override;
    Quat Rotation(Element e) const override;
    void SetPosition(Element e, Vec3 position) override;
    void SetScale(Element e, float scale) override;
    void SetColor(Element e, Color color) override;
    Color GetColor(Element e) const override;
    Element Camera() const override;
    void SetCameraPosition(Vec3 position) override;
    Vec3 CameraPosition() const override;
    void SetCameraDirection(Vec3 direction) override;
    Vec3 CameraDirection() const override;
    void SetGhostLine(const std::vector<Vec3>& points, Color color) override;
    // The ghost line as last set, and its colour (host side: the renderer draws it).
    const std::vector<Vec3>& GhostLine() const;
    Color GhostLineColor() const;
    void SetMass(Element e, float mass) override;
    void SetDrag(Element e, float drag) override;
    void SetAngularDrag(Element e, float drag) override;
    void SetContinuousCollision(Element e, bool on) override;
    void SetMaterial(Element e, const PhysicsMaterial& material) override;
    PhysicsMaterial Material(Element e) const override;
    Vec3 Velocity(Element e) const override;
    void AddForce(Element e, Vec3 force) override;
    void SetRelativeForce(Element e, Vec3 force) override;
    Vec3 RelativeForce(Element e) const override;
    void OnContacts(ContactReader reader) override;
    bool AllAsleep() const override;
    void OnTick(TickListener listener) override;
    void SetTimeScale(float scale) override;

    // --- Host side: frame loop -----------------------------------------------------------
    // Builds the lane's fixed pieces from scenes/Lane.json (already parsed). On a malformed
    // description nothing is added, false is returned and error says why.
    bool LoadLane(const nlohmann::json& lane, std::string* error = nullptr);
    // Reads and loads a lane file; false (with error) when it cannot be read or parsed.
    bool LoadLaneFile(const std::string& path, std::string* error = nullptr);
    // Seconds of frame time (times the time scale); runs every whole tick that fits, keeps the
    // rest for the next frame, then hands the contacts that began to the contact reader.
    void Advance(float dt);
    // The part of a tick Advance keeps for the next frame, 0 to 1: how far the picture is
    // between the last two ticks (the renderer draws each body that far from its previous tick).
    float TickFraction() const;
    // Exactly one tick, the contact reader included.
    void Tick() override;
    // Destroys every element and lane piece and starts a fresh world (screen unload). The
    // camera stays, back at its home position.
    void Clear();
    // Destroys every ball and pin and sets the world back to just after its lane was loaded,
    // keeping the lane's pieces (the simulator's next roll). The same calls afterwards give
    // bit-identical transforms to a fresh world that loaded the same lane.
    void ClearBodies();

    // --- Host side: renderer ------------------------------------------------------------
    // Every active ball and pin, in creation order, as the latest tick left it, with where it
    // was when that tick began.
    void ForEachVisible(const std::function<void(const VisibleBody&)>& fn) const;
    const std::vector<StaticPiece>& StaticPieces() const;
    // The turned pin the collider hull is made from, base to top.
    const std::vector<ProfilePoint>& PinProfile() const;
    const PinDef& Pin() const;
    // The sound clip the element's source carries: "PinSound" for a pin, "" otherwise.
    std::string ClipOf(Element e) const;

    // --- Host side: tools and tests -----------------------------------------------------
    // FNV-1a of every ball and pin transform (and whether it is active), in creation order.
    std::uint64_t StateHash() const;
    // The active bodies still awake (what keeps AllAsleep() false).
    std::vector<Element> AwakeBodies() const;
    // True when the world has taken the body out of play: it rested in the pit, or it left the
    // lane's volume. It is still drawn and keeps its place; moving it brings it back.
    bool OutOfPlay(Element e) const;
    // True while the two elements touch (as of the latest substep).
    bool Touching(Element a, Element b) const;
    // True while the element touches anything at all (false: it flies).
    bool TouchingAny(Element e) const;
    // The contacts that began in the latest Advance or Tick, as the reader was given them.
    const std::vector<Contact>& Contacts() const;
    // Ticks run since the last Clear().
    std::int64_t TickCount() const;
    void SetRotation(Element e, Quat rotation);
    void SetVelocity(Element e, Vec3 velocity);
    const PhysicsDef& Def() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vellary::host
