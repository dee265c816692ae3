#pragma once

#include <string>

#include "host/Input.h"

namespace vellary::host {

// The platform's input as the screens read it, with the back key mended: a key that is
// already held when a screen opens reads as not held until it has been released once.
// Without this, the one press that takes a screen back to the menu would still be held on the
// menu's first frame, and the menu quits while the key is held. Everything else passes through.
class MendedInput : public Input {
  public:
    explicit MendedInput(Input& raw) : raw_(raw) {}

    // A screen has just opened: a key held now is ignored until its release.
    void ScreenOpened() { ignoreHeldBack_ = raw_.BackKeyHeld(); }
    // Once per frame, before the screen reads input: a released key ends the ignoring.
    void BeginFrame() {
        if (!raw_.BackKeyHeld()) ignoreHeldBack_ = false;
        padTaken_.clear();
        keysTaken_.clear();
    }
    // A gamepad press the buttons took this frame (the focus ring moved or pressed): the
    // screen's routine does not see it.
    void TakePad(PadButton button) { padTaken_.push_back(button); }
    // A typed key the buttons took this frame (Space or Enter on the focus ring's button).
    void TakeKey(char key) { keysTaken_ += key; }
    bool IgnoringBackKey() const { return ignoreHeldBack_; }
    Input& Raw() { return raw_; }

    int TouchCount() const override { return raw_.TouchCount(); }
    Touch GetTouch(int index) const override { return raw_.GetTouch(index); }
    int ScreenHeight() const override { return raw_.ScreenHeight(); }
    bool BackKeyHeld() const override { return raw_.BackKeyHeld() && !ignoreHeldBack_; }
    RuntimePlatform Platform() const override { return raw_.Platform(); }
    bool HasBackKey() const override { return raw_.HasBackKey(); }
    float DeltaTime() const override { return raw_.DeltaTime(); }
    float Random(float lo, float hi) override { return raw_.Random(lo, hi); }
    std::string KeysTyped() const override {
        std::string left = raw_.KeysTyped();
        for (const char taken : keysTaken_)
            if (const auto at = left.find(taken); at != std::string::npos) left.erase(at, 1);
        return left;
    }
    std::vector<PadButton> PadPressed() const override {
        std::vector<PadButton> left = raw_.PadPressed();
        for (const PadButton taken : padTaken_) {
            for (auto it = left.begin(); it != left.end(); ++it) {
                if (*it != taken) continue;
                left.erase(it);
                break;
            }
        }
        return left;
    }

  private:
    Input& raw_;
    bool ignoreHeldBack_ = false;
    std::vector<PadButton> padTaken_;
    std::string keysTaken_;
};

}  // namespace vellary::host
