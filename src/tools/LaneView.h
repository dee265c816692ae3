#pragma once

#include <functional>
#include <string>

#include "tools/FrameBench.h"

namespace vellary::host {
class SdlBackend;
}
namespace vellary::lane {
struct RollRecord;
}

namespace vellary::tools {

// The lane viewer of `vellary view`: one roll of the lane in the window with the game's camera,
// through the lane's roll driver as the game and the simulator roll. The rack lands for 2 s,
// the ball is launched with the throw's force and wind, and the camera follows the roll's
// timeline (home at z = -11 until 3 s, then (0, 3.5, t x 2 - 6.5) until 5 s, held until 8 s).
// Then the roll starts again, or the viewer ends after one roll with once.
struct LaneViewOptions {
    float spin = 0.5f, direction = 0.5f, power = 0.5f;  // meters as the sim takes them
    // A PNG of the canvas at shotAt seconds of the roll (fixed 1/60 s frames, so the picture is
    // repeatable); "" for none. A screenshot rolls once.
    std::string shotPath;
    float shotAt = 1;
    bool once = false;
    // With a benchmark the rolls are drawn as fast as the machine can for its frames and its
    // figures printed, each followed by the play screens' replay of it (with replayOnly the
    // replays alone); with compare the rolls take turns at the ways of drawing, in whole rounds
    // until the frames are drawn.
    FrameBench::Options bench;
    bool compare = false;
    bool replayOnly = false;
    // Shows the game's replay of a roll on the viewer's window, telling each frame drawn
    // whether the pin cam is on (false from it stops the replay there); false when the window
    // closed or no replay could be shown.
    using ReplayFrame = std::function<bool(bool pinCam)>;
    std::function<bool(host::SdlBackend&, const lane::RollRecord&, const ReplayFrame&)> replay;
};

// The exit code: 0 done, 1 no window, no lane or a picture that could not be written.
int RunLaneView(const LaneViewOptions& view);

}  // namespace vellary::tools
