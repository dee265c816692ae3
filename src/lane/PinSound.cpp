#include "lane/PinSound.h"

#include "lane/LaneDef.h"

namespace vellary::lane {

namespace {
constexpr float kQuietSeconds = 2;  // the rack lands and settles in this time
constexpr float kUprightHeight = 0.3f;
// A ball that only leans on a pin or creeps into it (about 0.1 m/s at the real scale) makes no
// clack; a rolled ball meets the pins at 0.7 to 15 units/s.
constexpr float kAudibleSpeed = 0.25f;  // units/s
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

void PinSound::OnContact(bool byBall, float approachSpeed) {
    if (!started_) Start();
    if (Timer > kQuietSeconds && Pin_y > kUprightHeight && byBall &&
        approachSpeed >= kAudibleSpeed && CollisionChk) {
        audio_.Play(Sound);
        Timer = 0;
        CollisionChk = false;
    }
}

void PinSound::Hear(const std::vector<host::Scene::Contact>& contacts,
                    std::span<const host::Element> pins,
                    std::span<const std::shared_ptr<PinSound>> sounds, host::Element ball) {
    auto hear = [&](host::Element self, host::Element other, float speed) {
        for (std::size_t k = 0; k < pins.size() && k < sounds.size(); ++k)
            if (pins[k] == self && sounds[k]) sounds[k]->OnContact(other == ball, speed);
    };
    for (const host::Scene::Contact& c : contacts) {
        hear(c.a, c.b, c.approachSpeed);
        hear(c.b, c.a, c.approachSpeed);
    }
}

}  // namespace vellary::lane
