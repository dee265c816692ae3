#pragma once

#include "host/Canvas.h"
#include "host/System.h"

namespace vellary::screens {

// What every screen does when it is created: the phone stays awake while the game is shown,
// and the canvas is the portrait 720 x 1280, windowed (the player's own full-screen choice on
// the desktop is left alone).
inline void CreatePortraitScreen(host::System& system) {
    system.KeepAwake(true);
    system.SetResolution(host::kCanvasWidth, host::kCanvasHeight, false);
}

}  // namespace vellary::screens
