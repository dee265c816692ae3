#pragma once

#include "host/Types.h"

namespace vellary::host {

// The game's portrait canvas, in canvas pixels; touches and UI rectangles use it with the
// origin at the bottom-left.
inline constexpr int kCanvasWidth = 720;
inline constexpr int kCanvasHeight = 1280;

// The look every screen starts from: near-white text (#F5F7FA) and the dark blue-grey the
// canvas is cleared to where no lane is drawn. A scene file may set its own.
inline constexpr Color kTextColor{0.96f, 0.97f, 0.98f, 1};
inline constexpr Color kBackgroundColor{0.06f, 0.07f, 0.1f, 1};

}  // namespace vellary::host
