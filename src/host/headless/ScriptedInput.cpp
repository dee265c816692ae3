/*
 * Turns scripted finger, key and gamepad actions into per-frame input. The script acts between
 * frames; BeginFrame then moves on the touches a frame has already seen, and hands queued keys and
 * buttons to the coming frame only.
 */
#include "host/headless/ScriptedInput.h"

namespace vellary::host {

void ScriptedInput::Down(float x, float y) {
    touch_ = {TouchPhase::Began, x, y};
    count_ = 1;
    seen_ = false;
}

void ScriptedInput::Move(float x, float y) {
    // With no finger down a move starts a touch, so the frame sees Began, not Moved.
    if (count_ == 0) return Down(x, y);
    touch_ = {TouchPhase::Moved, x, y};
    seen_ = false;
}

void ScriptedInput::Up() {
    if (count_ == 0) return;
    touch_.phase = TouchPhase::Ended;
    seen_ = false;
}

void ScriptedInput::SecondDown(float x, float y) {
    second_ = {TouchPhase::Began, x, y};
    secondCount_ = 1;
    secondSeen_ = false;
}

void ScriptedInput::SecondUp() {
    if (secondCount_ == 0) return;
    second_.phase = TouchPhase::Ended;
    secondSeen_ = false;
}

void ScriptedInput::BeginFrame() {
    if (secondSeen_ && secondCount_ > 0) {
        if (second_.phase == TouchPhase::Ended)
            secondCount_ = 0;
        else
            second_.phase = TouchPhase::Stationary;
    }
    secondSeen_ = true;
    if (seen_ && count_ > 0) {
        if (touch_.phase == TouchPhase::Ended)
            count_ = 0;
        else
            touch_.phase = TouchPhase::Stationary;
    }
    seen_ = true;
    typed_ = std::move(typing_);
    typing_.clear();
    padded_.clear();
    if (padConnected_) padded_ = std::move(padding_);
    // Cleared even with the pad out, so buttons still queued at that frame are dropped, not saved
    // for when it returns.
    padding_.clear();
    padBack_ = false;
    for (const PadButton b : padded_)
        padBack_ = padBack_ || b == PadButton::B;
}

}  // namespace vellary::host
