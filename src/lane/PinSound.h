#pragma once

#include <memory>
#include <span>
#include <vector>

#include "host/Audio.h"
#include "host/Scene.h"

namespace vellary::lane {

// The impact sound every pin carries: it plays once, the first time the ball hits the pin,
// never for pin-on-pin knocks, never for a ball that only touches it without closing in at
// 0.25 units/s or more, never in the pin's first two seconds (the rack settling) and never for
// a pin that did not start upright above the lane.
//
// The lane that racks the pin owns the component and drives it: Start before the pin's first
// active frame, Update every frame the pin is active, OnContact for each new contact, read
// after the physics step (Hear).
class PinSound {
  public:
    PinSound(host::Scene& scene, host::Audio& audio, host::Element pin);

    void Start();
    bool Started() const { return started_; }
    // Seconds of frame time.
    void Update(float dt);
    // A new contact of the pin: byBall when the other body is the ball; how fast the two were
    // closing, units/s.
    void OnContact(bool byBall, float approachSpeed);
    // Hands each contact of a physics step that touches one of the pins to that pin's sound
    // (sounds[k] is pins[k]'s; a null one hears nothing), in the order the contacts began.
    static void Hear(const std::vector<host::Scene::Contact>& contacts,
                     std::span<const host::Element> pins,
                     std::span<const std::shared_ptr<PinSound>> sounds, host::Element ball);

    host::Element Sound;        // the pin's own sound source
    float Pin_y = 0;            // world y of the pin when the component started
    float Timer = 0;            // seconds since the start or since the sound last played
    bool CollisionChk = false;  // the sound may still play

  private:
    host::Scene& scene_;
    host::Audio& audio_;
    host::Element pin_;
    bool started_ = false;
};

}  // namespace vellary::lane
