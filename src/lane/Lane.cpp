#include "lane/Lane.h"

#include <cmath>

#include "rules/SavedFiles.h"

namespace vellary::lane {

Lane::Lane(host::Scene& scene, host::Audio& audio, rules::SavedState& state, std::string pinPrefix,
           BallDef ball, LaunchDef launch)
    : scene_(scene),
      audio_(audio),
      state_(state),
      prefix_(std::move(pinPrefix)),
      ball_(ball),
      launch_(launch) {
    FillPinPaths();
}

Lane::~Lane() {
    if (hearing_) scene_.OnContacts(nullptr);
}

void Lane::GetSphere() {
    Ball = scene_.CreateSphere();
    scene_.SetPosition(Ball, ball_.start);
    scene_.SetMass(Ball, ball_.mass);
    scene_.SetDrag(Ball, ball_.drag);
    scene_.SetAngularDrag(Ball, ball_.angularDrag);
    scene_.SetContinuousCollision(Ball, ball_.continuous);
    scene_.SetMaterial(Ball, ball_.material);
    scene_.SetColor(Ball, BallColor);
    scene_.SetScale(Ball, ball_.scale);
}

bool Lane::Launch(float Direction, float Power, float Wind) {
    // A ball pushed by NaN would sit at NaN for good and never let the rack sleep.
    if (!std::isfinite(Direction) || !std::isfinite(Power) || !std::isfinite(Wind)) return false;
    scene_.AddForce(Ball, {Direction * launch_.sidewaysPerDirection + launch_.sidewaysBase, 0,
                           Power * launch_.forwardPerPower + launch_.forwardBase});
    scene_.SetRelativeForce(Ball, {Wind, 0, 0});
    return true;
}

void Lane::GetPin() {
    for (int k = 0; k < kPinCount; ++k) {
        Pin[k] = scene_.Instantiate(kPinModel, kPinSpots[k]);
        sounds_[k] = std::make_shared<PinSound>(scene_, audio_, Pin[k]);
    }
    // The pins hear their contacts after each physics step.
    scene_.OnContacts([this](const std::vector<host::Scene::Contact>& contacts) {
        PinSound::Hear(contacts, Pin, sounds_, Ball);
    });
    hearing_ = true;
}

void Lane::PinDestroy() {
    for (int k = 0; k < kPinCount; ++k) {
        scene_.Destroy(Pin[k]);
        sounds_[k].reset();
    }
}

bool Lane::IsDown(host::Element pin) const {
    return scene_.Position(pin).y < kPinDownHeight;
}

void Lane::PinHide(std::int32_t GameRound) {
    for (int k = 0; k < kPinCount; ++k) {
        const bool down = IsDown(Pin[k]);
        state_.WriteText(rules::saved::PinFile(k, prefix_), down ? "0" : "1");
        PinState[k] = !down;
        if (down) ++FallCnt;
    }
    PinDestroy();
    GetPin();
    for (int k = 0; k < kPinCount; ++k)
        if (!PinState[k]) scene_.SetActive(Pin[k], false);
    if (ContinueChk) {
        FallCnt += FallCnt3;
        ContinueChk = false;
    } else if (GameRound % 2 != 0) {
        FallCnt += FallCntBefore;
    }
}

void Lane::FallCntFn(std::int32_t GameRound) {
    FallCnt2 = 0;
    for (int k = 0; k < kPinCount; ++k)
        if (IsDown(Pin[k])) ++FallCnt2;
    if (GameRound % 2 != 0) FallCnt2 += FallCntBefore;
}

void Lane::RestorePins() {
    FallCnt3 = 0;
    for (int k = 0; k < kPinCount; ++k) {
        PinState[k] = state_.ReadInt(rules::saved::PinFile(k, prefix_)) != 0;
        if (!PinState[k]) {
            scene_.SetActive(Pin[k], false);
            ++FallCnt3;
        }
    }
}

void Lane::FillPinPaths() {
    for (int k = 0; k < kPinCount; ++k)
        PinPath[k] = state_.PathOf(rules::saved::PinFile(k, prefix_).name);
}

void Lane::Frame(float dt) {
    for (int k = 0; k < kPinCount; ++k) {
        PinSound* sound = sounds_[k].get();
        if (!sound || !scene_.IsActive(Pin[k])) continue;
        if (!sound->Started()) sound->Start();
        sound->Update(dt);
    }
}

}  // namespace vellary::lane
