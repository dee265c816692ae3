#include "lane/PinSound.h"

#include "lane/LaneDef.h"

namespace vellary::lane {

namespace {
constexpr float kQuietSeconds = 2;  // the rack lands and settles in this time
constexpr float kUprightHeight = 0.3f;
}  // namespace

PinSound::PinSound(host::Scene& scene, host::Audio& audio, host::Element pin)
    : scene_(scene), audio_(audio), pin_(pin) {}

void PinSound::Start() {
    Sound = pin_;
    Pin_y = scene_.Position(pin_).y;
    CollisionChk = true;
    started_ = true;
}

void PinSound::Update(float dt) {
    Timer += dt;
}

void PinSound::OnCollision(host::Element other) {
    if (!started_) Start();
    if (Timer > kQuietSeconds && Pin_y > kUprightHeight && scene_.Name(other) == kBallName &&
        CollisionChk) {
        audio_.Play(Sound);
        Timer = 0;
        CollisionChk = false;
    }
}

}  // namespace vellary::lane
