#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/physics/PhysicsDef.h"
#include "host/physics/PinDef.h"

namespace vellary::app {

// One throw for the simulator, as the meters would have fixed it.
struct SimThrow {
    float spin = 0.5f;        // spin meter, 0-1; the wind is 40 - round(spin * 80)
    float direction = 0.5f;   // direction meter, 0-1, 0.5 straight
    float power = 0.5f;       // power meter, 0-1
    bool secondRoll = false;  // throw it again at what the first roll left
};

struct SimSettings {
    host::PhysicsDef physics;
    host::PinDef pin;
    std::string lanePath;            // scenes/Lane.json
    float frameSeconds = 1.0f / 60;  // the headless host's frame
    float aimSeconds = 2.0f;         // from racking to the launch: the pins land, the player aims
    // Stop simulating a roll once every body sleeps: nothing moves any more, so the count is
    // the one 8 s would give.
    bool stopWhenAsleep = true;
};

struct SimResult {
    int pinsDown = 0;  // the frame total after the last roll
    int firstRollDown = 0;
    std::array<bool, 10> standing{};  // pin k still up at the end
    std::uint64_t stateHash = 0;      // the world just before the count
    std::int64_t ticks = 0;           // physics ticks simulated
    double simulatedSeconds = 0;      // game time covered, early stop included
    double rollCpuSeconds = 0;        // processor time of the rolls alone, from launch to count
};

// Rolls on a fresh lane with the real lane code; each roll builds its own world.
class SimRoll {
  public:
    explicit SimRoll(SimSettings settings);
    // False (with error) when the lane file cannot be loaded.
    bool Ready(std::string& error) const;
    SimResult Roll(const SimThrow& input) const;
    const SimSettings& Settings() const { return settings_; }

  private:
    SimSettings settings_;
    // The lane file, read once: every roll builds its world from it.
    std::shared_ptr<const nlohmann::json> lane_;
    std::string laneError_;
};

}  // namespace vellary::app
