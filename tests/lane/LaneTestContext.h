#pragma once

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless/RecordingAudio.h"
#include "host/physics/PhysicsScene.h"
#include "lane/Lane.h"
#include "lane/RollDriver.h"

namespace vellary::lane::test {

// A lane on the real lane file, sounds recorded, and the lane's roll driver. Simulate() runs frames
// as the headless host does: physics, then the lane's frame.
class LaneTestContext {
  public:
    explicit LaneTestContext(host::PhysicsDef def = {})
        : scene(def), lane(scene, audio), roll(scene, lane) {
        // Every element counts as a sound source here: the test hears whatever the lane plays.
        audio.SetClipLookup([](host::Element) { return std::string("clip"); });
        std::string error;
        if (!scene.LoadLaneFile(std::string(VELLARY_SOURCE_DIR) + "/scenes/Lane.json", &error))
            throw std::runtime_error(error);
    }

    // Seconds of play in 1/60 s frames.
    void Simulate(float seconds, float dt = 1.0f / 60) { roll.Idle(seconds, Frames(dt)); }
    // The headless host's frames of dt seconds: the world advances by each.
    RollDriver::HostFrame Frames(float dt = 1.0f / 60) {
        return [this, dt](float& frame) {
            frame = dt;
            scene.Advance(dt);
            return true;
        };
    }
    // Ten pins and a ball, landed as they are when the player has aimed.
    void Rack(float settle = kAimSeconds) {
        roll.Rack();
        Simulate(settle);
    }
    // Lays pin k on its side at its spot, as if knocked over.
    void Fell(int k) {
        const host::Vec3 spot = kPinSpots[k];
        scene.SetRotation(lane.Pin[k], {0.7071068f, 0, 0, 0.7071068f});
        scene.SetPosition(lane.Pin[k], {spot.x, 0.14f, spot.z});
    }
    // Launches and runs the whole 8 s roll to its count.
    void Roll(float direction, float power, float wind) {
        roll.Play(direction, power, wind, Frames(), false);
    }
    // The elements whose sound the lane played, in order.
    std::vector<host::Element> Plays() const {
        std::vector<host::Element> plays;
        for (const host::SoundEvent& e : audio.Events())
            if (e.action == "play") plays.push_back(e.element);
        return plays;
    }

    host::PhysicsScene scene;
    host::RecordingAudio audio;
    Lane lane;
    RollDriver roll;
};

}  // namespace vellary::lane::test
