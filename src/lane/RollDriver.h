#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "host/Scene.h"
#include "lane/BallPath.h"
#include "lane/Lane.h"

namespace vellary::lane {

// The timeline of one roll on a lane, the one piece of code every roll runs through: the throw
// controller of a play screen, the simulator, the viewer, the tests and the benchmark.
//
// The throw controller calls Launch on the third touch and Frame once in every frame of the
// rolling phase; when Frame says the roll's time is up it runs its end-of-roll sequence, whose
// count is Count (the lane's PinHide). TimerFire is the controller's clock of the roll: seconds
// since the launch, set back to 0 by the controller when the roll ends or a game is set up.
//
// Without a player (Rack, Aim, RunToCount, Play) the caller hands in what its host does between
// two frames: advance the world by the frame's time, and draw it if there is a window.
class RollDriver {
  public:
    // The host's part of a frame before the game's work: reads its events, sets dt to the
    // frame's seconds and advances the world by it. False stops the roll (the window closed).
    using HostFrame = std::function<bool(float& dt)>;
    // The host's part after the game's work: draws the frame. False stops the roll (the
    // picture was taken).
    using HostDraw = std::function<bool()>;

    RollDriver(host::Scene& scene, Lane& lane) : scene_(scene), lane_(lane) {}
    ~RollDriver();
    RollDriver(const RollDriver&) = delete;
    RollDriver& operator=(const RollDriver&) = delete;

    // Records the ball's centre into path at the end of every physics tick from each launch
    // (the path starts empty then) until the roll is counted or the ball leaves the lane's
    // surface (into a gutter or the pit). eachTick, if given, runs after every tick of the
    // roll as well. Null stops recording; a roll that nobody records costs nothing extra.
    void RecordBall(BallPath* path, std::function<void()> eachTick = {});
    // Ticks the world has run while a recording was set (RecordBall), launched or not: a
    // screen that records tells how long a rack stood before its launch.
    std::int64_t Ticks() const { return ticks_; }

    // --- What the throw controller calls ---
    // The launch force and the wind, and the roll's clock from 0. False, and nothing
    // launched, when a value is not a finite number (Lane::Launch).
    bool Launch(float Direction, float Power, float Wind);
    // One frame of the rolling phase, after the host advanced the world by dt (seconds): the
    // pin sounds tick (the lane's Frame: in the other phases the controller calls that itself,
    // once a frame) and TimerFire advances. True once more than 8 s have passed since the
    // launch: the roll is to be counted.
    bool Frame(float dt);
    // The roll's count: the lane's PinHide (the pins it felled, the re-rack).
    rules::RollCount Count();

    // --- Rolls without a player ---
    // Ten pins and a ball, as at a screen's setup.
    void Rack();
    // Frames for seconds while nobody throws: the world runs and the pin sounds tick.
    bool Idle(float seconds, const HostFrame& host);
    // Frames of a launched roll until its count is due: more than 8 s after the launch, or, with
    // stopWhenAsleep, the first frame after which every body sleeps (nothing moves any more,
    // so the count is the one 8 s would give). False when the host stopped the roll.
    bool RunToCount(const HostFrame& host, bool stopWhenAsleep, const HostDraw& draw = {});
    // A whole roll: launch, frames to the count, the count. Nothing when the host stopped it
    // before the count.
    std::optional<rules::RollCount> Play(float Direction, float Power, float Wind,
                                         const HostFrame& host, bool stopWhenAsleep = true,
                                         const HostDraw& draw = {});
    // The frame's second ball: the first one goes, a fresh one waits at the start spot.
    void NextBall();

    float TimerFire = 0;

  private:
    void OnTick(float seconds);

    host::Scene& scene_;
    Lane& lane_;
    BallPath* path_ = nullptr;
    std::function<void()> eachTick_;
    bool rolling_ = false;     // recording, between a launch and the count
    bool ballOnLane_ = false;  // the ball has not left the lane's surface yet
    float pathTime_ = 0;
    std::int64_t ticks_ = 0;
};

}  // namespace vellary::lane
