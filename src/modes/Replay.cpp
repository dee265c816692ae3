#include "modes/Replay.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

namespace {

host::Vec3 Minus(host::Vec3 a, host::Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
float Dot(host::Vec3 a, host::Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
host::Vec3 Cross(host::Vec3 a, host::Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
host::Vec3 Unit(host::Vec3 a) {
    const float n = std::sqrt(Dot(a, a));
    return n > 0 ? host::Vec3{a.x / n, a.y / n, a.z / n} : a;
}

// A standing pin from its foot to its neck, and the ball's centre where it meets the rack.
constexpr float kPinFoot = 0.05f, kPinNeck = 0.85f;
constexpr float kBallCentre = 0.13f;
// The camera's first place: low over the gutter short of the deck, inside the kickbacks (whose
// walls would hide the near corner), looking across the rack, so that no row or diagonal of
// pins hides behind its front pin. It draws back along the gutter, rising a little, until the
// pins fit.
constexpr float kCamSide = 1.75f, kCamHeight = 0.75f, kCamNearest = 4.4f, kCamFarthest = 1.0f;
constexpr float kCamStep = 0.1f, kCamRise = 0.12f;
// The height the camera aims at, about a standing pin's middle.
constexpr float kAimHeight = 0.4f;

}  // namespace

Replay::InPicture Replay::Project(const PinCamView& cam, host::Vec3 point) {
    const host::Vec3 forward = Unit(cam.direction);
    const host::Vec3 right = Unit(Cross(forward, {0, 1, 0}));
    const host::Vec3 up = Cross(right, forward);
    const host::Vec3 v = Minus(point, cam.position);
    const float depth = Dot(v, forward);
    InPicture p;
    p.ahead = depth > 0.1f;
    if (!p.ahead) return p;
    const float tanHalf = std::tan(kFov * 0.5f * 3.14159265f / 180.0f);
    p.x = Dot(v, right) / depth / (tanHalf * kAspect);
    p.y = Dot(v, up) / depth / tanHalf;
    return p;
}

Replay::PinCamView Replay::PinCamFor(const std::array<bool, lane::kPinCount>& racked,
                                     host::Vec3 ball) {
    // What must be seen: each pin that stood, foot and neck, and the ball at the rack's front.
    std::vector<host::Vec3> seen;
    for (int k = 0; k < lane::kPinCount; ++k) {
        if (!racked[static_cast<std::size_t>(k)]) continue;
        const host::Vec3 spot = lane::kPinSpots[static_cast<std::size_t>(k)];
        seen.push_back({spot.x, kPinFoot, spot.z});
        seen.push_back({spot.x, kPinNeck, spot.z});
    }
    const float entryX = std::clamp(ball.x, -lane::kLaneHalfWidth, lane::kLaneHalfWidth);
    seen.push_back({entryX, kBallCentre, lane::kEntryLineZ});
    float loX = seen.front().x, hiX = loX, loZ = seen.front().z, hiZ = loZ;
    for (const host::Vec3& p : seen) {
        loX = std::min(loX, p.x), hiX = std::max(hiX, p.x);
        loZ = std::min(loZ, p.z), hiZ = std::max(hiZ, p.z);
    }
    const host::Vec3 aim{(loX + hiX) / 2, kAimHeight, (loZ + hiZ) / 2};
    // On the side the ball comes in from.
    const float side = ball.x < 0 ? -1.0f : 1.0f;
    PinCamView cam;
    for (float z = kCamNearest; z >= kCamFarthest - 1e-4f; z -= kCamStep) {
        cam.position = {side * kCamSide, kCamHeight + (kCamNearest - z) * kCamRise, z};
        cam.direction = Minus(aim, cam.position);
        bool fits = true;
        for (const host::Vec3& p : seen) {
            const InPicture at = Project(cam, p);
            fits = fits && at.ahead && std::abs(at.x) <= kSideLimit && at.y >= kBottomLimit &&
                   at.y <= kTopLimit;
        }
        if (fits) break;
    }
    return cam;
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
        // Framed on the pins that stood before the ball and the ball coming in.
        const host::Vec3 ball = host_.scene.Exists(lane_.Ball)
                                    ? host_.scene.Position(lane_.Ball)
                                    : host::Vec3{0, kBallCentre, lane::kEntryLineZ};
        const PinCamView cam = PinCamFor(record_.racked, ball);
        host_.scene.SetCameraPosition(cam.position);
        host_.scene.SetCameraDirection(cam.direction);
    }
    if (slowFrom_ >= 0 && t >= slowFrom_ + kSlowSeconds) host_.scene.SetTimeScale(1);
    DrawGhostLine();
    // The readout comes up as the ball meets the rack's front (2 s at the latest: a gutter
    // ball) and stays to the end.
    const bool metRack =
        !path_.Samples().empty() && path_.Samples().back().position.z >= lane::kEntryLineZ;
    const bool due = roll_.Ticks() - launchTick_ >= record_.rollTicks;
    // The pins have settled once the ball has met them, the slow part has begun and every body
    // sleeps: nothing moves any more, so the replay need not wait out the roll's clock.
    const bool settled = metRack && slowFrom_ >= 0 && host_.scene.AllAsleep();
    if (metRack || t >= kSlowAtLatest || due) {
        // Read off this roll's own path and, for a roll no screen has counted, off its own
        // pins once they are counted here: the same as the screen's, bit for bit.
        lane::RollRecord shown = record_;
        shown.entry = path_.Entry();
        // The leave shows once the replayed pins have fallen, even when the screen counted the
        // roll already. Once every body sleeps nothing moves any more: the count is already
        // what it will be.
        shown.counted = false;
        if (due || settled) {
            if (!record_.counted)
                for (int k = 0; k < lane::kPinCount; ++k)
                    shown.standing[k] = record_.racked[k] && !lane_.IsDown(lane_.Pin[k]);
            shown.counted = true;
        }
        host_.ui.SetText(Info, lane::Readout(shown));
        host_.ui.SetActive(Info, true);
    }
    if (due || settled) {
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
