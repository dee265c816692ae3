#include "lane/Lane.h"

#include <cmath>

namespace vellary::lane {

Lane::Lane(host::Scene& scene, host::Audio& audio, BallDef ball, LaunchDef launch)
    : scene_(scene), audio_(audio), ball_(ball), launch_(launch) {}

Lane::~Lane() {
    // The reader captures this, so it must not outlive the lane; a lane that never racked leaves
    // the scene's reader alone.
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
    // Direction 0.25 and Power 0.5 give 650 sideways and 7200 forward.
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
        // The members are read at each call, so one reader follows re-racks and new balls.
        PinSound::Hear(contacts, Pin, sounds_, Ball);
    });
    hearing_ = true;
}

void Lane::PinDestroy() {
    for (int k = 0; k < kPinCount; ++k) {
        scene_.Destroy(Pin[k]);
        // With its sound gone, Frame skips this pin until the next GetPin.
        sounds_[k].reset();
    }
}

host::Vec3 PinBase(host::Vec3 o, host::Quat q) {
    // The pin's own +y in the world.
    const host::Vec3 up{2 * (q.x * q.y - q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z),
                        2 * (q.y * q.z + q.w * q.x)};
    return {o.x - up.x * kPinBaseDepth, o.y - up.y * kPinBaseDepth, o.z - up.z * kPinBaseDepth};
}

bool PinDown(host::Vec3 origin, host::Quat rotation) {
    return origin.y < kPinDownHeight || !OverDeck(origin) || !OverDeck(PinBase(origin, rotation));
}

bool Lane::IsDown(host::Element pin) const {
    return PinDown(scene_.Position(pin), scene_.Rotation(pin));
}

rules::RollCount Lane::PinHide() {
    rules::RollCount count;
    for (int k = 0; k < kPinCount; ++k) {
        const bool down = IsDown(Pin[k]);
        count.standing[k] = !down;
        if (down) ++count.fell;
    }
    PinDestroy();
    GetPin();
    RestorePins(count.standing);
    return count;
}

std::int32_t Lane::FallCntFn() const {
    std::int32_t down = 0;
    for (int k = 0; k < kPinCount; ++k)
        if (IsDown(Pin[k])) ++down;
    return down;
}

std::int32_t Lane::RestorePins(const rules::Leave& pins) {
    std::int32_t hidden = 0;
    for (int k = 0; k < kPinCount; ++k) {
        if (!pins[k]) {
            scene_.SetActive(Pin[k], false);
            ++hidden;
        }
    }
    return hidden;
}

void Lane::SetRack(const rules::Leave& rack) {
    PinDestroy();
    GetPin();
    RestorePins(rack);
}

void Lane::Frame(float dt) {
    for (int k = 0; k < kPinCount; ++k) {
        PinSound* sound = sounds_[k].get();
        // A hidden pin's sound neither starts nor ages.
        if (!sound || !scene_.IsActive(Pin[k])) continue;
        if (!sound->Started()) sound->Start();
        sound->Update(dt);
    }
}

}  // namespace vellary::lane
