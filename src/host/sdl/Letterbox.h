#pragma once

#include "host/Canvas.h"

namespace vellary::host {

// Where the 720 × 1280 canvas sits in a window of any size: scaled to fit, aspect kept, the rest
// of the window left as black bars. Window coordinates are drawable pixels, origin top-left (as
// SDL reports the mouse); the viewport's y is from the bottom (as GL wants it).
struct Letterbox {
    int x = 0, y = 0;           // viewport origin in drawable pixels, y from the bottom
    int width = 0, height = 0;  // viewport size in drawable pixels
    float scale = 1;            // drawable pixels per canvas pixel

    static Letterbox Fit(int windowWidth, int windowHeight);

    // A window point (origin top-left) in canvas pixels (origin bottom-left). Points on the bars
    // map outside 0-720 × 0-1280.
    void ToCanvas(float windowX, float windowY, int windowHeight, float& canvasX,
                  float& canvasY) const;
};

}  // namespace vellary::host
