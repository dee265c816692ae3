#pragma once

namespace vellary::host {
class SdlBackend;
}

namespace vellary::app {

class GameLoop;

// The window's sounds come from the element's own source: a UI element's clip with its loop and
// volume, or a 3D body's (a pin's impact sound). For a build with the window only.
void ConnectSound(host::SdlBackend& backend, const GameLoop& game);

}  // namespace vellary::app
