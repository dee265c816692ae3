#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vellary::lane {
struct RollRecord;
}
namespace vellary::host {
class SdlBackend;
}
namespace vellary::modes {
class Replay;
}

namespace vellary::cli {

// The command line's modes. Each takes the arguments after the mode word (or all of them for
// the default modes) and returns the process exit code: 0 done, 1 the work failed (an expect,
// a file that cannot be written, no display), 2 a bad command line or script line.
using Args = std::vector<std::string>;

int RunWindow(const Args& args);       // vellary [--screen NAME] [--data-dir DIR]
int RunHeadless(const Args& args);     // vellary --headless --script FILE ...
int RunSim(const Args& args);          // vellary sim ...
int RunView(const Args& args);         // vellary view --spin S --direction D --power P
int RunScreenshot(const Args& args);   // vellary --screenshot FILE --frames N [--screen NAME]
int RunBenchFrames(const Args& args);  // vellary --bench-frames N
// vellary view --replay: the game's replay of a roll in the window, as a play screen's replay
// button shows it; with a screenshot path, the picture at shotAt seconds of the roll. movingLane:
// the moving lane's share of the picture's size (--moving-lane).
int RunViewReplay(const lane::RollRecord& roll, const std::string& shotPath, float shotAt,
                  const std::string& dataDirectory, float movingLane);
// The game's replay of a roll on an open window, frame by frame until it ends by itself: after
// each frame drawn, `frame` sees the replay and may stop it there (false). The data folder ""
// is a fresh scratch folder.
using ReplayFrame = std::function<bool(const modes::Replay&)>;
enum class ReplayEnd { Played, WindowClosed, NotOpened };
ReplayEnd PlayReplay(host::SdlBackend& backend, const lane::RollRecord& roll,
                     const std::string& dataDirectory, const ReplayFrame& frame);

// Meters as sim and view take them: 0-1 as the game's meters give them; values beyond are
// rolled as given, from -this to this.
inline constexpr double kMostMeterValue = 10;

// Exit code of a bad command line.
inline constexpr int kBadCommandLine = 2;

// The game's modes in one place, printed after a fault in any of the window and headless modes.
inline constexpr const char* kCommandLineUsage =
    "usage:\n"
    "  vellary [--screen NAME] [--data-dir DIR]             the game in a window\n"
    "  vellary --headless [--script FILE] [--frames N] [--screen NAME] [--data-dir DIR]\n"
    "                    [--transcript] [--no-save]\n"
    "  vellary --screenshot FILE [--frames N] [--screen NAME] [--data-dir DIR]\n"
    "          [--draw whole|changes]\n"
    "  vellary --bench-frames N [--hidden] [--smoothing fxaa|msaa|none] [--screen NAME]\n"
    "          [--data-dir DIR] [--draw whole|changes] [--stages]\n"
    "  vellary sim ...                                      (vellary sim --help)\n"
    "  vellary view --spin S --direction D --power P [--once | --replay]\n"
    "          [--screenshot FILE --at S]\n"
    "          [--bench-frames N [--hidden] [--smoothing fxaa|msaa|none]\n"
    "          [--draw whole|changes] [--moving-lane SHARE] [--compare] [--stages]]\n";

}  // namespace vellary::cli
