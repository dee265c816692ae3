/*
 * Fits the canvas into a window, and maps window points back through the same offset and scale.
 */
#include "host/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace vellary::host {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
    Letterbox box;
    // The default scale of 1 keeps ToCanvas from dividing by zero.
    if (windowWidth <= 0 || windowHeight <= 0) return box;
    box.scale = std::min(static_cast<float>(windowWidth) / kCanvasWidth,
                         static_cast<float>(windowHeight) / kCanvasHeight);
    // A 1920 × 1080 window gives scale 0.84375, so 607.5 rounds to width 608 and x is 656.
    box.width = std::max(1, static_cast<int>(std::lround(kCanvasWidth * box.scale)));
    box.height = std::max(1, static_cast<int>(std::lround(kCanvasHeight * box.scale)));
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

void Letterbox::ToCanvas(float windowX, float windowY, int windowHeight, float& canvasX,
                         float& canvasY) const {
    const float fromBottom = static_cast<float>(windowHeight) - windowY;
    canvasX = (windowX - static_cast<float>(x)) / scale;
    canvasY = (fromBottom - static_cast<float>(y)) / scale;
}

}  // namespace vellary::host
