#include "lane/RollDriver.h"

#include "lane/LaneDef.h"

namespace vellary::lane {

RollDriver::~RollDriver() {
    if (path_ || eachTick_) scene_.OnTick(nullptr);
}

void RollDriver::RecordBall(BallPath* path, std::function<void()> eachTick) {
    path_ = path;
    eachTick_ = std::move(eachTick);
    // Changing the recording in mid-roll pauses it until the next Launch.
    rolling_ = false;
    if (path_ || eachTick_)
        scene_.OnTick([this](float seconds) { OnTick(seconds); });
    else
        scene_.OnTick(nullptr);
}

void RollDriver::OnTick(float seconds) {
    ++ticks_;
    if (!rolling_) return;
    pathTime_ += seconds;
    if (eachTick_) eachTick_();
    if (!path_ || !ballOnLane_) return;
    if (!scene_.Exists(lane_.Ball)) {
        ballOnLane_ = false;
        return;
    }
    const host::Vec3 p = scene_.Position(lane_.Ball);
    path_->Add(pathTime_, p);
    // Below the deck's surface, or with its centre past the lane's edges, the ball has dropped
    // into a gutter or the pit: off the lane.
    if (p.y < 0 || !OverDeck(p)) ballOnLane_ = false;
}

bool RollDriver::Launch(float Direction, float Power, float Wind) {
    // A refused launch leaves the clock and the recorded path untouched.
    if (!lane_.Launch(Direction, Power, Wind)) return false;
    TimerFire = 0;
    if (path_) path_->Clear();
    rolling_ = ballOnLane_ = path_ || eachTick_;
    pathTime_ = 0;
    return true;
}

bool RollDriver::Frame(float dt) {
    lane_.Frame(dt);
    TimerFire += dt;
    return TimerFire > kRollSeconds;
}

rules::RollCount RollDriver::Count() {
    rolling_ = false;
    return lane_.PinHide();
}

void RollDriver::Rack() {
    lane_.GetPin();
    lane_.GetSphere();
}

bool RollDriver::Idle(float seconds, const HostFrame& host) {
    // Whole frames only, so the wait can overrun: 2 s in frames of 0.3 s takes seven, 2.1 s.
    for (float t = 0; t < seconds;) {
        float dt = 0;
        if (!host(dt)) return false;
        lane_.Frame(dt);
        t += dt;
    }
    return true;
}

bool RollDriver::RunToCount(const HostFrame& host, bool stopWhenAsleep, const HostDraw& draw) {
    for (;;) {
        float dt = 0;
        if (!host(dt)) return false;
        // Checked after the host's step but before Frame, so this last frame is neither timed nor
        // drawn.
        if (stopWhenAsleep && scene_.AllAsleep()) return true;
        const bool due = Frame(dt);
        // The last frame is drawn before the count: the picture shows the pins as counted.
        if (draw && !draw()) return false;
        if (due) return true;
    }
}

std::optional<rules::RollCount> RollDriver::Play(float Direction, float Power, float Wind,
                                                 const HostFrame& host, bool stopWhenAsleep,
                                                 const HostDraw& draw) {
    Launch(Direction, Power, Wind);
    if (!RunToCount(host, stopWhenAsleep, draw)) return std::nullopt;
    return Count();
}

void RollDriver::NextBall() {
    // Destroyed first, because GetSphere overwrites the only handle the lane keeps to the old
    // ball.
    scene_.Destroy(lane_.Ball);
    lane_.GetSphere();
}

}  // namespace vellary::lane
