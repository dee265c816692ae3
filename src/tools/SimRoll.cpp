#include "tools/SimRoll.h"

#include <cmath>
#include <ctime>
#include <optional>

#include "host/Audio.h"
#include "host/FloatMath.h"
#include "host/MemoryFiles.h"
#include "host/physics/LaneFile.h"
#include "host/physics/PhysicsScene.h"
#include "lane/Lane.h"
#include "lane/RollDriver.h"
#include "lane/Wind.h"
#include "rules/SavedFiles.h"
#include "rules/SavedState.h"
#include "tools/SimFaults.h"

namespace vellary::tools {

using host::Element;
using host::PhysicsScene;
using host::PieceKind;
using host::Quat;
using host::StaticPiece;
using host::Vec3;
using lane::kPinCount;
using lane::Lane;
using lane::RollDriver;
using lane::WindFromSpin;

namespace {

// A downed pin rests on the deck when its origin lies over a lane piece and above its surface;
// one in the pit or a gutter lies lower, off the lane's footprint.
bool OnDeck(const PhysicsScene& scene, Vec3 p) {
    for (const StaticPiece& piece : scene.StaticPieces()) {
        if (piece.kind != PieceKind::Lane) continue;
        const Vec3 c = piece.center, h = piece.halfExtents;
        if (std::fabs(p.x - c.x) <= h.x && std::fabs(p.z - c.z) <= h.z && p.y > c.y + h.y)
            return true;
    }
    return false;
}

}  // namespace

float TiltDegrees(Quat q) {
    // The element's own +y in the world has y = 1 - 2 (x^2 + z^2).
    const float up = std::clamp(1 - 2 * (q.x * q.x + q.z * q.z), -1.0f, 1.0f);
    return host::Acos(up) * 57.29578f;
}

SimPinEnd PinEndOf(const PhysicsScene& scene, Element pin) {
    SimPinEnd end;
    end.position = scene.Position(pin);
    end.tilt = TiltDegrees(scene.Rotation(pin));
    // A hidden pin (felled by the frame's first roll) stands at its spot and is not this roll's.
    end.down = scene.IsActive(pin) && lane::PinDown(end.position, scene.Rotation(pin));
    end.lying = end.down && end.tilt > 45;
    end.onDeck = end.down && OnDeck(scene, end.position);
    return end;
}

std::uint64_t LaneFingerprint(const SimRoll& sim) {
    std::uint64_t h = 14695981039346656037ull;
    auto fold = [&](const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    };
    if (const nlohmann::json* lane = sim.LaneJson()) {
        const std::string text = lane->dump();
        fold(text.data(), text.size());
    }
    for (const SimThrow& shot : {SimThrow{0.3f, 0.66f, 0.75f}, SimThrow{0.5f, 0.02f, 0.5f}}) {
        const SimResult r = sim.Roll(shot);
        fold(&r.stateHash, sizeof r.stateHash);
        fold(&r.ticks, sizeof r.ticks);
    }
    return h;
}

SimRoll::SimRoll(SimSettings settings) : settings_(std::move(settings)) {
    auto lane = std::make_shared<nlohmann::json>();
    if (!host::ReadLaneJson(settings_.lanePath, *lane, laneError_)) return;
    // Built once here so a malformed lane is reported before the first roll, and so the
    // physics' process-wide settings are made before any thread rolls.
    host::PhysicsScene probe(settings_.physics, settings_.pin);
    std::string why;
    if (!probe.LoadLane(*lane, &why)) {
        laneError_ = settings_.lanePath + ": " + why;
        return;
    }
    lane_ = std::move(lane);
}

SimRoll::~SimRoll() = default;

bool SimRoll::Ready(std::string& error) const {
    error = laneError_;
    return laneError_.empty();
}

SimResult SimRoll::Roll(const SimThrow& input) const {
    SimLane lane(*this);
    return lane.Roll(input);
}

std::unique_ptr<SimLane> SimRoll::MakeLane() const {
    return std::make_unique<SimLane>(*this);
}

SimLane::SimLane(const SimRoll& sim) : sim_(sim) {}

SimLane::~SimLane() = default;

SimResult SimLane::Roll(const SimThrow& input) {
    const SimSettings& settings = sim_.settings_;
    if (used_ && settings.reuseWorld) {
        scene_->ClearBodies();
    } else {
        scene_ = std::make_unique<PhysicsScene>(settings.physics, settings.pin);
        if (sim_.lane_) scene_->LoadLane(*sim_.lane_);
    }
    used_ = true;
    PhysicsScene& scene = *scene_;

    SimResult result;
    host::MemoryFiles files;
    rules::SavedState state(files, "/sim");
    host::SilentAudio audio;  // sounds are of no interest to the simulator
    Lane lane(scene, audio);
    RollDriver roll(scene, lane);
    const float dt = settings.frameSeconds;
    const float wind = WindFromSpin(input.spin);
    double time = 0;
    const RollDriver::HostFrame host = [&](float& frame) {
        frame = dt;
        scene.Advance(dt);
        time += dt;
        return true;
    };

    lane::BallPath path;
    std::optional<FaultWatch> watch;
    const bool watching =
        input.recordBall || input.watchFaults || input.readEntry || input.recordPins;
    rules::Leave standing = rules::kFullRack;
    auto play = [&]() {
        // Processor time, so other work on a shared machine does not count against the roll.
        const std::clock_t start = std::clock();
        if (input.watchFaults) watch.emplace(scene, lane, lane::BallDef{}.scale * 0.5f);
        float pinTime = 0;
        for (auto& p : result.pinPaths)
            p.clear();
        const auto eachTick = [&] {
            if (watch) watch->Tick();
            if (!input.recordPins) return;
            pinTime += scene.Def().tick;
            for (int k = 0; k < kPinCount; ++k)
                result.pinPaths[k].push_back({pinTime, scene.Position(lane.Pin[k])});
        };
        if (watch || input.recordPins)
            roll.RecordBall(&path, eachTick);
        else if (watching)
            roll.RecordBall(&path);
        roll.Launch(input.direction, input.power, wind);
        roll.RunToCount(host, settings.stopWhenAsleep);
        if (watching) {
            roll.RecordBall(nullptr);
            result.entry = path.Entry();
            if (input.recordBall) result.ball = path.Samples();
        }
        if (watch) {
            watch->Count();
            result.faults = watch->faults;
            result.action = watch->action;
        }
        result.stateHash = scene.StateHash();
        result.lying = result.onDeck = 0;
        for (int k = 0; k < kPinCount; ++k) {
            const SimPinEnd& end = result.pins[k] = PinEndOf(scene, lane.Pin[k]);
            result.lying += end.lying;
            result.onDeck += end.onDeck;
        }
        const rules::RollCount count = roll.Count();
        standing = count.standing;
        result.rollCpuSeconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        return count.fell;
    };

    roll.Rack();
    roll.Idle(settings.aimSeconds, host);
    result.firstRollDown = play();
    result.pinsDown = result.firstRollDown;
    const rules::Leave firstStanding = standing;
    if (input.secondRoll) {
        roll.NextBall();
        roll.Idle(settings.aimSeconds, host);
        result.pinsDown += play();
    }
    // A pin the first roll felled stands hidden at its spot, so the second count sees it up.
    for (int k = 0; k < lane::kPinCount; ++k)
        result.standing[k] = standing[k] && (!input.secondRoll || firstStanding[k]);
    result.ticks = scene.TickCount();
    result.simulatedSeconds = time;
    return result;
}

}  // namespace vellary::tools
