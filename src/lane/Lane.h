#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "host/Audio.h"
#include "host/Scene.h"
#include "lane/LaneDef.h"
#include "lane/PinSound.h"
#include "rules/RollCount.h"

namespace vellary::lane {

// The rack the lane counts is a rules::Leave, pin for pin.
static_assert(kPinCount == rules::kRackPins);

// Where a pin's base is: its origin o moved down its axis (as its rotation q turns it) by
// kPinBaseDepth.
host::Vec3 PinBase(host::Vec3 o, host::Quat q);
// A pin is down when its origin is below kPinDownHeight, or when it has been knocked off the
// pin deck: its base, or its origin, is no longer over the deck (it hangs over a gutter or
// the pit, or leans on a kickback), whatever its height.
bool PinDown(host::Vec3 origin, host::Quat rotation);

// The lane of a play screen: its ball, its ten pins with their sounds, and the count of the pins
// a ball felled. Each play screen owns one; they differ only in the ball colour the screen
// picks before each GetSphere. What the count means for the game (the frame's pins, the score,
// the pin files) is the game's.
//
// Ownership: the lane makes the ball and the pins in the scene and destroys the pins in
// PinDestroy; the ball lives until the screen destroys it (Scene::Destroy(Ball)) before the
// next GetSphere. Everything the lane made goes with the scene when the screen unloads.
// GetPin makes the lane the scene's contact reader, so the pins hear their contacts after each
// physics step; the lane stops reading when it is destroyed, before its scene.
class Lane {
  public:
    Lane(host::Scene& scene, host::Audio& audio, BallDef ball = {}, LaunchDef launch = {});
    ~Lane();
    Lane(const Lane&) = delete;
    Lane& operator=(const Lane&) = delete;

    // --- The ball ---
    // A fresh ball at the start spot in BallColor, stored in Ball. The previous ball stays:
    // callers destroy it first.
    void GetSphere();
    // One force in plain force mode from Direction (0-1, 0.5 straight) and Power (0-1), then
    // the wind (Wind, 0, 0) as a constant force in the ball's own frame. Values beyond the
    // meters' range are used as given. The roll's clock is the throw controller's (RollDriver).
    // A value that is not a finite number (NaN, infinity) launches nothing: the ball stays
    // where it is and false is returned; otherwise true.
    bool Launch(float Direction, float Power, float Wind);

    // --- The rack ---
    // Ten new pins on their spots, upright; the previous ones must be gone (PinDestroy).
    void GetPin();
    void PinDestroy();
    // After a roll: counts the pins lying down, re-racks with them hidden at their spots and
    // returns the count; the game keeps its leave. A pin hidden since the frame's first ball
    // stands at its spot, so it is counted up.
    rules::RollCount PinHide();
    // The pins lying down now, while the ball rolls (the roll comment).
    std::int32_t FallCntFn() const;
    // A rack of some pins only, after the game initialisation or a count re-racked: hides every
    // pin that pins has down. Returns how many were hidden.
    std::int32_t RestorePins(const rules::Leave& pins);
    // Ten new pins on their spots with the leave's fallen ones hidden.
    void SetRack(const rules::Leave& rack);

    // Every frame of the play screen, whatever the throw phase (seconds): the pins' sounds
    // start and tick.
    void Frame(float dt);
    // The sound component of pin k of the current rack (null before the first GetPin).
    PinSound* SoundOf(int k) const { return sounds_[k].get(); }

    host::Element Ball;
    host::Color BallColor = kFirstPlayerBall;
    std::array<host::Element, kPinCount> Pin{};

    // Pin is down now (PinDown of where it is).
    bool IsDown(host::Element pin) const;

  private:
    host::Scene& scene_;
    host::Audio& audio_;
    BallDef ball_;
    LaunchDef launch_;
    std::array<std::shared_ptr<PinSound>, kPinCount> sounds_;
    bool hearing_ = false;  // the scene's contact reader is this lane's
};

}  // namespace vellary::lane
