#include "modes/Replay.h"

#include "lane/RollReadout.h"

namespace vellary::modes {

namespace {

// Real time until the ball's centre comes this close to the pins (or this long after the
// launch), then half speed for the pins' first seconds, then real time to the count.
constexpr float kSlowFromZ = 4.6f;
constexpr float kSlowAtLatest = 2.0f;
constexpr float kSlowSeconds = 2.5f;  // of roll time
constexpr float kSlowScale = 0.5f;
// The counted rack stays up this long (frame time) before the replay closes.
constexpr float kHoldSeconds = 1.0f;
// The ghost line lies on the boards' top (scenes/Lane.json), where the ball runs on them or
// sinks into them a hair at its landing, or down in a gutter under the ball's centre by its
// radius.
constexpr float kLaneTop = 0;
constexpr float kInGutter = -0.1f;
const float kBallRadius = lane::BallDef{}.scale * 0.5f;

}  // namespace

Replay::Replay(host::Host& host)
    : host::ScreenController(host), lane_(host.scene, audio_), roll_(host.scene, lane_) {}

void Replay::Opened(const std::any& argument) {
    if (const auto* record = std::any_cast<lane::RollRecord>(&argument)) {
        record_ = *record;
        haveRecord_ = true;
    }
}

// Low over the gutter short of the deck, inside the kickbacks (whose walls would hide the near
// corner), looking across the rack: from here no row or diagonal of pins hides behind its
// front pin.
host::Vec3 Replay::PinCamPosition(float side) {
    return {side * 1.75f, 0.75f, 4.4f};
}

host::Vec3 Replay::PinCamDirection(float side) {
    return {-side * 1.7f, -0.4f, 2.6f};
}

void Replay::Setup() {
    Info = host_.ui.FindByTag("ReplayInfo");
    host_.ui.SetActive(Info, false);
    if (!haveRecord_) {
        End();
        return;
    }
    // The rack and the ball as they went up on the play screen, in the same order, then the
    // ticks they stood before the launch: the world the launch met.
    lane_.BallColor = record_.BallColor;
    if (record_.ballFirst) lane_.GetSphere();
    lane_.GetPin();
    if (!record_.ballFirst) lane_.GetSphere();
    for (int k = 0; k < lane::kPinCount; ++k)
        if (!record_.racked[k]) host_.scene.SetActive(lane_.Pin[k], false);
    roll_.RecordBall(&path_);
    for (std::int64_t i = 0; i < record_.aimTicks; ++i)
        host_.scene.Tick();
    host_.scene.SetCameraPosition(lane::kCameraHome);
    launchTick_ = roll_.Ticks();
    roll_.Launch(record_.Direction, record_.Power, record_.Wind);
}

float Replay::RollTime() const {
    return static_cast<float>(roll_.Ticks() - launchTick_) * lane::kTickSeconds;
}

bool Replay::Interrupted() const {
    host::Input& input = host_.input;
    if (input.TouchCount() > 0 && input.GetTouch(0).phase == host::TouchPhase::Began) return true;
    if (input.KeysTyped().find_first_of(" \n") != std::string::npos) return true;
    // The gamepad's touch on the lane: A or the right trigger (B is the back key).
    for (const host::PadButton b : input.PadPressed())
        if (b == host::PadButton::A || b == host::PadButton::RightTrigger) return true;
    return input.HasBackKey() && input.BackKeyHeld();
}

void Replay::Update() {
    if (ended_) return;
    if (Interrupted()) {
        End();
        return;
    }
    if (counted_) {
        held_ += host_.input.DeltaTime();
        if (held_ >= kHoldSeconds) End();
        return;
    }
    const float t = RollTime();
    lane_.Frame(host_.input.DeltaTime());
    const bool atPins =
        host_.scene.Exists(lane_.Ball) && host_.scene.Position(lane_.Ball).z >= kSlowFromZ;
    if (slowFrom_ < 0 && (atPins || t >= kSlowAtLatest)) {
        slowFrom_ = t;
        host_.scene.SetTimeScale(kSlowScale);
        // On the side the ball comes in from.
        const float side =
            host_.scene.Exists(lane_.Ball) && host_.scene.Position(lane_.Ball).x < 0 ? -1.0f : 1.0f;
        host_.scene.SetCameraPosition(PinCamPosition(side));
        host_.scene.SetCameraDirection(PinCamDirection(side));
    }
    if (slowFrom_ >= 0 && t >= slowFrom_ + kSlowSeconds) host_.scene.SetTimeScale(1);
    DrawGhostLine();
    // The readout comes up as the ball meets the rack's front (2 s at the latest: a gutter
    // ball) and stays to the end.
    const bool metRack =
        !path_.Samples().empty() && path_.Samples().back().position.z >= lane::kEntryLineZ;
    const bool due = roll_.Ticks() - launchTick_ >= record_.rollTicks;
    if (metRack || t >= kSlowAtLatest || due) {
        // Read off this roll's own path and, for a roll no screen has counted, off its own
        // pins once they are counted here: the same as the screen's, bit for bit.
        lane::RollRecord shown = record_;
        shown.entry = path_.Entry();
        // The leave shows once the replayed pins have fallen, even when the screen counted the
        // roll already. Once every body sleeps nothing moves any more: the count is already
        // what it will be.
        shown.counted = false;
        if (due || (metRack && host_.scene.AllAsleep())) {
            if (!record_.counted)
                for (int k = 0; k < lane::kPinCount; ++k)
                    shown.standing[k] = record_.racked[k] && !lane_.IsDown(lane_.Pin[k]);
            shown.counted = true;
        }
        host_.ui.SetText(Info, lane::Readout(shown));
        host_.ui.SetActive(Info, true);
    }
    if (due) {
        // The count's moment: the world stands as the roll's did when it was counted.
        host_.scene.SetTimeScale(0);
        counted_ = true;
    }
}

void Replay::DrawGhostLine() {
    const std::vector<lane::BallSample>& samples = path_.Samples();
    if (samples.size() == ghostSamples_) return;
    ghostSamples_ = samples.size();
    std::vector<host::Vec3> points;
    points.reserve(samples.size());
    for (const lane::BallSample& s : samples) {
        if (s.position.z > lane::kPinSpots[0].z) break;
        const float under = s.position.y - kBallRadius;
        points.push_back({s.position.x, under < kInGutter ? under : kLaneTop, s.position.z});
    }
    // Once the ball is past the head pin the line is whole: the scene keeps what it has.
    if (points.size() == ghostPoints_) return;
    ghostPoints_ = points.size();
    // The ball's colour, lighter, over the boards.
    const host::Color ball = record_.BallColor;
    const auto lighter = [](float c) { return c + (1 - c) * 0.4f; };
    host_.scene.SetGhostLine(points, {lighter(ball.r), lighter(ball.g), lighter(ball.b), 0.8f});
}

void Replay::End() {
    if (ended_) return;
    ended_ = true;
    host_.system.PopScreen();
}

}  // namespace vellary::modes
