#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/Types.h"
#include "host/physics/PhysicsDef.h"
#include "host/physics/PhysicsTypes.h"
#include "host/physics/PinDef.h"
#include "lane/BallPath.h"
#include "lane/LaneDef.h"

namespace vellary::host {
class PhysicsScene;
}

namespace vellary::tools {

// One throw for the simulator, as the meters would have fixed it.
struct SimThrow {
    float spin = 0.5f;         // spin meter, 0-1; the wind is 40 - round(spin * 80)
    float direction = 0.5f;    // direction meter, 0-1, 0.5 straight
    float power = 0.5f;        // power meter, 0-1
    bool secondRoll = false;   // throw it again at what the first roll left
    bool recordBall = false;   // keep the ball's path tick by tick (SimResult::ball)
    bool watchFaults = false;  // watch every tick for what a real lane never shows
    bool readEntry = false;    // read how the ball came into the rack (SimResult::entry) only
    bool recordPins = false;   // keep each pin's path tick by tick (SimResult::pinPaths)
};

// What a real lane never shows, watched tick by tick over the last roll.
struct SimFaults {
    bool overPins = false;         // the ball's lowest point above the pins' tops, over the deck
    bool lifted = false;           // the ball's lowest point more than 5 in above the lane
    bool hopped = false;           // the ball's lowest point more than 1 in above the lane
    bool pinsOverlap = false;      // two pins' axes closer than a base's diameter less 0.1 in
    bool ballInPin = false;        // the ball's centre inside a pin
    bool stoodAgain = false;       // a pin counted standing after it had tilted past 45 degrees
    bool leaning = false;          // a pin counted standing while leaning 10 to 45 degrees
    float highestLift = 0;         // inches: the most the ball's lowest point rose off the lane
    bool offDeckStanding = false;  // a pin counted standing with its base or origin off the deck
};

// What the pins did, watched tick by tick over the last roll with the faults.
struct SimPinAction {
    int reachedWall = 0;     // pins that touched a side wall (a kickback, or a divider below it)
    int cameBack = 0;        // of those, pins whose centre came back over the deck, inside the
                             // corner pins' spots: a messenger
    int rose = 0;            // pins downed by the roll that flew, their lowest point 3 in or more
                             // off the lane while they touched nothing
    int centreRose = 0;      // of those, pins whose centre rose 3 in above an upright pin's
    int countedOffDeck = 0;  // pins counted down off the deck that stood high enough to count up
    float highestRise = 0;   // inches: the most a pin's lowest point rose off the lane
};

struct SimSettings {
    host::PhysicsDef physics;
    host::PinDef pin;
    std::string lanePath;            // scenes/Lane.json
    float frameSeconds = 1.0f / 60;  // the headless host's frame
    float aimSeconds =
        lane::kAimSeconds;  // from racking to the launch: the pins land, the player aims
    // Stop simulating a roll once every body sleeps: nothing moves any more, so the count is
    // the one 8 s would give.
    bool stopWhenAsleep = true;
    // Roll after roll on one world whose lane pieces are built once (false: a fresh world a
    // roll, as a play screen's first roll has). Both give the same counts and states; reusing
    // saves the world's making, about 9 M instructions a roll (nearly all of it the collision
    // pools Bullet sets up), 13 % of a grid roll of racked pins that do not tip.
    bool reuseWorld = true;
};

// How a pin ended, at the count.
struct SimPinEnd {
    host::Vec3 position;  // its origin, world units
    float tilt = 0;       // degrees between its axis and vertical
    bool down = false;    // counted down by this roll
    bool lying = false;   // down and tilted more than 45 degrees: on its side, not upright
    bool onDeck = false;  // down and resting on the lane's surface, not in the pit or a gutter
};

struct SimResult {
    int pinsDown = 0;  // the frame total after the last roll
    int firstRollDown = 0;
    std::array<bool, lane::kPinCount> standing{};   // pin k still up at the end
    std::array<SimPinEnd, lane::kPinCount> pins{};  // at the last roll's count
    int lying = 0;                                  // pins the last roll downed that lie
    int onDeck = 0;               // pins the last roll downed that ended on the deck
    std::uint64_t stateHash = 0;  // the world just before the count
    std::int64_t ticks = 0;       // physics ticks simulated
    double simulatedSeconds = 0;  // game time covered, early stop included
    double rollCpuSeconds = 0;    // processor time of the rolls alone, from launch to count
    // The last roll's ball, when the throw asked for it: its centre each tick from the launch
    // until the count or until it left the lane, and how it came into the rack.
    std::vector<lane::BallSample> ball;
    lane::RollEntry entry;
    SimFaults faults;     // when the throw asked for them
    SimPinAction action;  // with the faults
    // Each pin's origin each tick from the launch to the count, when the throw asked for it.
    std::array<std::vector<lane::BallSample>, lane::kPinCount> pinPaths;
};

// Degrees between an element's axis (its own +y) and vertical.
float TiltDegrees(host::Quat q);
// How a pin of the scene stands or lies now.
SimPinEnd PinEndOf(const host::PhysicsScene& scene, host::Element pin);

class SimLane;

// Rolls with the real lane code through the lane's roll driver, on a fresh lane each roll.
class SimRoll {
  public:
    explicit SimRoll(SimSettings settings);
    ~SimRoll();
    // False (with error) when the lane file cannot be loaded.
    bool Ready(std::string& error) const;
    // A roll on a world of its own (safe on any thread).
    SimResult Roll(const SimThrow& input) const;
    // A world for one thread to roll on again and again (reused when the settings say so).
    std::unique_ptr<SimLane> MakeLane() const;
    const SimSettings& Settings() const { return settings_; }
    // The lane file as read (null when it could not be loaded).
    const nlohmann::json* LaneJson() const { return lane_.get(); }

  private:
    friend class SimLane;
    SimSettings settings_;
    // The lane file, read once: every world is built from it.
    std::shared_ptr<const nlohmann::json> lane_;
    std::string laneError_;
};

// What the lane is, as a strike line searched on it depends on it: the lane file, and the
// ends of a pocket throw and of a gutter ball on it (the pin, the ball and the world's
// settings), folded into one FNV-1a value.
std::uint64_t LaneFingerprint(const SimRoll& sim);

// One world the simulator rolls on; not shared between threads.
class SimLane {
  public:
    explicit SimLane(const SimRoll& sim);
    ~SimLane();
    SimResult Roll(const SimThrow& input);
    const host::PhysicsScene& Scene() const { return *scene_; }

  private:
    const SimRoll& sim_;
    std::unique_ptr<host::PhysicsScene> scene_;
    bool used_ = false;
};

}  // namespace vellary::tools
