#pragma once

#include <cstdint>
#include <string>

#include "host/Input.h"
#include "host/headless/Pcg32.h"

namespace vellary::host {

// Input and time from a script: one finger, the back key, a fixed frame time and a seeded
// random source. The platform is Headless and has a back key, like the desktop window.
//
// Touch phases follow the finger as a phone reports them: Down gives Began on the next frame,
// then Stationary; Move gives Moved on the next frame; Up gives Ended on the next frame, and the
// frame after has no touch. BeginFrame moves the phases on from what the last frame saw.
class ScriptedInput : public Input {
  public:
    static constexpr float kDefaultDeltaTime = 1.0f / 60.0f;  // seconds

    // Canvas pixels, origin bottom-left.
    void Down(float x, float y);
    void Move(float x, float y);
    void Up();
    // A second finger while the first is down: touch index 1, with the same phases. The game
    // reads only the first finger; this lets a test show that.
    void SecondDown(float x, float y);
    void SecondUp();
    void SetBackKey(bool held) { back_ = held; }
    // Keys the next frame sees typed (as KeysTyped gives them: '\n' Enter, '\b' Backspace).
    void Type(const std::string& keys) { typing_ += keys; }
    // A gamepad button the next frame sees pressed; B also holds the back key for that frame.
    void Pad(PadButton button) { padding_.push_back(button); }
    // The pad plugged in or pulled out: a pulled-out pad presses nothing.
    void SetPadConnected(bool connected) { padConnected_ = connected; }
    void SetDeltaTime(float seconds) { dt_ = seconds; }
    void SetSeed(std::uint64_t seed) { random_.Seed(seed); }
    // Headless unless a test plays another platform (the desktop's Escape on the menu).
    void SetPlatform(RuntimePlatform platform) { platform_ = platform; }
    // Called once before each frame.
    void BeginFrame();
    bool FingerDown() const { return count_ > 0 && touch_.phase != TouchPhase::Ended; }

    int TouchCount() const override { return count_ + (count_ > 0 ? secondCount_ : 0); }
    Touch GetTouch(int index) const override { return index == 1 ? second_ : touch_; }
    int ScreenHeight() const override { return 1280; }
    bool BackKeyHeld() const override { return back_ || padBack_; }
    RuntimePlatform Platform() const override { return platform_; }
    bool HasBackKey() const override { return true; }
    float DeltaTime() const override { return dt_; }
    float Random(float lo, float hi) override { return random_.Uniform(lo, hi); }
    std::string KeysTyped() const override { return typed_; }
    std::vector<PadButton> PadPressed() const override { return padded_; }

  private:
    Touch touch_;
    int count_ = 0;
    bool seen_ = true;  // the current touch state has been seen by a frame
    Touch second_;
    int secondCount_ = 0;
    bool secondSeen_ = true;
    bool back_ = false;
    std::string typing_;  // for the coming frame
    std::string typed_;   // what this frame sees
    std::vector<PadButton> padding_, padded_;
    bool padBack_ = false;
    bool padConnected_ = true;
    float dt_ = kDefaultDeltaTime;
    RuntimePlatform platform_ = RuntimePlatform::Headless;
    Pcg32 random_;
};

}  // namespace vellary::host
