#pragma once

#include <SDL.h>

#include <cstdint>
#include <random>
#include <string>

#include "host/Input.h"
#include "host/sdl/Letterbox.h"

namespace vellary::host {

// The window's input: the left mouse button (or the first finger on a touch screen) is the
// game's first touch, in canvas pixels with the letterbox mapped out; Escape (or Android's back
// key) is the back key, read as held; typed text and Enter/Backspace reach KeysTyped. Delta time is
// the wall time between frames, clamped so a stall never teleports the ball.
class SdlInput : public Input {
  public:
    // Seconds; the longest frame the game is told about.
    static constexpr float kMaxDeltaTime = 0.1f;

    SdlInput();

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

  private:
    void Press(float x, float y);
    void MoveTo(float x, float y);
    void Release(float x, float y);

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
    float delta_ = 1.0f / 60;
    float fixedDelta_ = 0;
    std::uint64_t lastCounter_ = 0;
    std::mt19937 random_;
};

}  // namespace vellary::host
