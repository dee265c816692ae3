#include "app/SimRoll.h"

#include <cmath>
#include <ctime>

#include "app/SimMemoryFiles.h"
#include "host/physics/LaneFile.h"
#include "host/physics/PhysicsScene.h"
#include "lane/Lane.h"
#include "lane/Wind.h"
#include "rules/SavedFiles.h"
#include "rules/SavedState.h"

namespace vellary::app {

namespace {

// Sounds are of no interest to the simulator.
class SilentAudio : public host::Audio {
  public:
    void Play(host::Element) override {}
    void Mute(host::Element) override {}
    void Unmute(host::Element) override {}
};

}  // namespace

SimRoll::SimRoll(SimSettings settings) : settings_(std::move(settings)) {
    auto lane = std::make_shared<nlohmann::json>();
    if (!host::ReadLaneJson(settings_.lanePath, *lane, laneError_)) return;
    // Built once here so a malformed lane is reported before the first roll.
    host::PhysicsScene probe(settings_.physics, settings_.pin);
    std::string why;
    if (!probe.LoadLane(*lane, &why)) {
        laneError_ = settings_.lanePath + ": " + why;
        return;
    }
    lane_ = std::move(lane);
}

bool SimRoll::Ready(std::string& error) const {
    error = laneError_;
    return laneError_.empty();
}

SimResult SimRoll::Roll(const SimThrow& input) const {
    SimResult result;
    host::PhysicsScene scene(settings_.physics, settings_.pin);
    if (lane_) scene.LoadLane(*lane_);
    SimMemoryFiles files;
    rules::SavedState state(files, "/sim");
    SilentAudio audio;
    lane::Lane lane(scene, audio, state, std::string(rules::saved::kPinPrefix));
    const float dt = settings_.frameSeconds;
    const float wind = lane::WindFromSpin(input.spin);

    lane.GetPin();
    lane.GetSphere();
    double time = 0;
    auto aim = [&] {
        for (float t = 0; t < settings_.aimSeconds; t += dt) {
            scene.Advance(dt);
            lane.Frame(dt);
            time += dt;
        }
    };
    auto roll = [&](std::int32_t round) {
        // Processor time, so other work on a shared machine does not count against the roll.
        struct Clock {
            std::clock_t start;
            double& total;
            ~Clock() { total += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC; }
        } clock{std::clock(), result.rollCpuSeconds};
        lane.FallCnt = 0;
        lane.Launch(input.direction, input.power, wind);
        for (;;) {
            scene.Advance(dt);
            time += dt;
            if (settings_.stopWhenAsleep && scene.AllAsleep()) {
                result.stateHash = scene.StateHash();
                lane.PinHide(round);
                return;
            }
            // The count comes at the end of this frame: hash the world it counts.
            if (lane.RollTime() + dt > lane::kRollSeconds) result.stateHash = scene.StateHash();
            if (lane.RollFrame(dt, round)) return;
        }
    };

    aim();
    roll(0);
    result.firstRollDown = lane.FallCnt;
    const auto firstStanding = lane.PinState;
    if (input.secondRoll) {
        lane.FallCntBefore = lane.FallCnt;
        scene.Destroy(lane.Ball);
        lane.GetSphere();
        aim();
        roll(1);
    }
    result.pinsDown = lane.FallCnt;
    // A pin the first roll felled stands hidden at its spot, so the second count sees it up.
    for (int k = 0; k < lane::kPinCount; ++k)
        result.standing[k] = lane.PinState[k] && (!input.secondRoll || firstStanding[k]);
    result.ticks = scene.TickCount();
    result.simulatedSeconds = time;
    return result;
}

}  // namespace vellary::app
