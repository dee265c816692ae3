#pragma once

#include <string>
#include <vector>

#include "host/Types.h"

namespace vellary::host {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class RuntimePlatform { Android, Desktop, Headless };

// A gamepad's buttons as the game uses them: A (or the right trigger) is a touch on the lane and
// presses the button the focus ring is on, B is the back key, Start opens a game's leave panel,
// the D-pad moves the focus ring between the buttons shown. Next and Previous are the
// keyboard's Tab and Shift+Tab: the ring through the buttons shown in reading order.
enum class PadButton { A, B, Start, Up, Down, Left, Right, RightTrigger, Next, Previous };

struct Touch {
    TouchPhase phase = TouchPhase::Began;
    float x = 0, y = 0;  // pixels, origin bottom-left
};

// What the player did this frame, and the frame's time.
class Input {
  public:
    virtual ~Input() = default;
    virtual int TouchCount() const = 0;
    // The touch at index; only valid below TouchCount().
    virtual Touch GetTouch(int index) const = 0;
    // Pixels; 1280 on the game's canvas.
    virtual int ScreenHeight() const = 0;
    // The Android back key (Escape on the desktop) is held down now.
    virtual bool BackKeyHeld() const = 0;
    virtual RuntimePlatform Platform() const = 0;
    // Whether the platform has a back key the game must read. Android has; the desktop window
    // lends Escape to it and the headless host scripts it, so both report one too.
    virtual bool HasBackKey() const = 0;
    // Seconds; 1/60 in the headless host unless a script changes it.
    virtual float DeltaTime() const = 0;
    // Uniform in [lo, hi].
    virtual float Random(float lo, float hi) = 0;
    // What was typed on a keyboard this frame, in order: the characters themselves ("7", "x",
    // "/"), '\n' for Enter and '\b' for Backspace. Empty where there is no keyboard (a phone).
    virtual std::string KeysTyped() const { return {}; }
    // The gamepad buttons pressed down this frame, in order, whichever pad is plugged in; empty
    // without one. B is also the back key: BackKeyHeld reads it held.
    virtual std::vector<PadButton> PadPressed() const { return {}; }
};

}  // namespace vellary::host
