#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "host/Input.h"
#include "host/sdl/Letterbox.h"

namespace vellary::host {

// The window's input: the left mouse button (or the first finger on a touch screen) is the
// game's first touch, in canvas pixels with the letterbox mapped out; Escape (or Android's back
// key) is the back key, read as held; typed text and Enter/Backspace reach KeysTyped. Delta time is
// the wall time between frames, clamped so a stall never teleports the ball.
//
// Gamepads (SDL's game controllers, any common pad): each one plugged in, at start or later, is
// opened and its presses reach PadPressed; B held is the back key as Escape is. A pad pulled out
// is closed and lets go of everything it held (its B, its trigger), so the game carries on
// where it was and takes the next pad's presses.
class SdlInput : public Input {
  public:
    // Seconds; the longest frame the game is told about.
    static constexpr float kMaxDeltaTime = 0.1f;

    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // The right trigger counts as pressed past this much of its travel and as let go below
    // the lower mark (SDL's axis runs 0-32767), so a trigger resting half down never chatters.
    static constexpr int kTriggerPressed = 16000;
    static constexpr int kTriggerReleased = 8000;

    // Starts a frame: the touch moves on from last frame's phase, time is measured.
    void BeginFrame();
    // One SDL event of the coming frame. windowWidth/Height in the units the event uses
    // (window coordinates), with the letterbox of that size.
    void HandleEvent(const SDL_Event& event, const Letterbox& box, int windowWidth,
                     int windowHeight);
    // Runs after the frame's events: settles the first touch's phase.
    void EndEvents();
    // A fixed frame time instead of wall time (screenshots, benchmarks): seconds, 0 = wall time.
    void SetFixedDeltaTime(float seconds) { fixedDelta_ = seconds; }

    int TouchCount() const override;
    Touch GetTouch(int index) const override;
    int ScreenHeight() const override { return kCanvasHeight; }
    bool BackKeyHeld() const override { return backHeld_; }
    RuntimePlatform Platform() const override;
    bool HasBackKey() const override { return true; }
    float DeltaTime() const override { return delta_; }
    float Random(float lo, float hi) override;
    std::string KeysTyped() const override { return typed_; }
    std::vector<PadButton> PadPressed() const override { return padPressed_; }
    // Pads open now.
    int PadCount() const { return static_cast<int>(pads_.size()); }
    // Closes every pad (before SDL itself is shut down).
    void ClosePads();

  private:
    void Press(float x, float y);
    void MoveTo(float x, float y);
    void Release(float x, float y);
    void PadEvent(const SDL_Event& event);

    // The pointer as the events left it.
    bool down_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    bool movedThisFrame_ = false;
    bool endPending_ = false;  // a press and release within one frame: Ended shows next frame
    float x_ = 0, y_ = 0;
    std::int64_t finger_ = -1;  // the finger playing the first touch, -1 for the mouse

    // What the game sees this frame.
    bool touchShown_ = false;
    Touch touch_;

    bool backHeld_ = false;
    bool backPressedThisFrame_ = false;  // a tap shorter than a frame still counts as held once
    std::string typed_;  // this frame's text input, with Enter as '\n' and Backspace as '\b'
    // Pads by their joystick instance id (a pad the test feeds events of has none opened).
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::set<SDL_JoystickID> padBackHeld_;  // pads holding B down
    std::set<SDL_JoystickID> padTrigger_;   // pads holding the right trigger past its mark
    std::vector<PadButton> padPressed_;     // this frame's presses
    bool padBackPressedThisFrame_ = false;
    float delta_ = 1.0f / 60;
    float fixedDelta_ = 0;
    std::uint64_t lastCounter_ = 0;
    std::mt19937 random_;
};

}  // namespace vellary::host
