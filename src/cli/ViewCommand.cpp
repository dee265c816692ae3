// vellary view --spin S --direction D --power P [--once | --replay] [--screenshot FILE --at S]
// [--bench-frames N ...]: the lane viewer of the tools, or with --replay the game's replay of
// the roll, read from the command line.

#include <cstdio>
#include <string>

#include "cli/Commands.h"
#include "cli/FrameBenchOptions.h"
#include "cli/OptionTable.h"
#include "host/core/DiskFiles.h"
#include "lane/RollRecord.h"
#include "lane/Wind.h"
#include "modes/Replay.h"
#include "tools/LaneView.h"

namespace vellary::cli {

namespace {

constexpr const char* kViewUsage =
    "usage: vellary view [--spin S] [--direction D] [--power P] [--once | --replay]\n"
    "                    [--screenshot FILE [--at SECONDS]]\n"
    "                    [--bench-frames N [--hidden] [--smoothing fxaa|msaa|none]\n"
    "                     [--draw whole|changes] [--moving-lane SHARE] [--compare]\n"
    "                     [--stages]]\n"
    "meters as the sim takes them (0-1, from -10 to 10 rolled as given; 0.5 each by default);\n"
    "--at: the roll time of the screenshot, 0 to 8 s (1 by default); --smoothing and\n"
    "--moving-lane hold for the screenshot too;\n"
    "--replay: the game's replay of the roll (pin cam, readout), as the replay button shows it;\n"
    "--stages: the drawing's stages timed apart (lane, the moving lane's smoothing, copy, ui,\n"
    "swap), each finished first.\n";

}  // namespace

// Parses the options, refuses combinations that cannot go together, then takes one of two ways: a
// replay without a benchmark goes to RunViewReplay, and the rest goes to RunLaneView with the
// options copied into its own struct. An output file that cannot be written gives 1, a refused
// combination kBadCommandLine.
int RunView(const Args& args) {
    float spin = 0.5f, direction = 0.5f, power = 0.5f, shotAt = 1;
    std::string shotPath, dataDir;
    bool once = false, replay = false, compare = false;
    OptionTable table("vellary view", kViewUsage);
    table.Number("--spin", spin, -kMostMeterValue, kMostMeterValue)
        .Number("--direction", direction, -kMostMeterValue, kMostMeterValue)
        .Number("--power", power, -kMostMeterValue, kMostMeterValue)
        .Number("--at", shotAt, 0, 8)
        .Text("--screenshot", shotPath, "a file name")
        // Taken as the other modes take it; a roll saves nothing.
        .Text("--data-dir", dataDir, "a folder")
        .Flag("--once", once)
        .Flag("--replay", replay)
        .Flag("--compare", compare);
    tools::FrameBench::Options benchOptions;
    AddFrameBenchOptions(table, benchOptions);
    // A value here is the exit code to end with. Parsing fills the variables bound above, so the
    // benchmark and the checks below have to come after it.
    if (auto stop = table.Parse(args)) return *stop;
    auto bench = tools::FrameBench::From(benchOptions);
    // An empty path means no screenshot was asked for, so the check is skipped; a bad path ends
    // the run before a window opens.
    if (const std::string why = shotPath.empty() ? "" : host::CheckOutputFile(shotPath);
        !why.empty()) {
        std::fprintf(stderr, "vellary view: cannot write %s\n", why.c_str());
        return 1;
    }
    if (replay) {
        // The screenshot and the benchmark are refused only as a pair, while --once is refused
        // with --replay even by itself.
        if (once || (bench && !shotPath.empty())) {
            std::fprintf(stderr,
                         "vellary view: --replay plays once, and takes either --screenshot or "
                         "--bench-frames\n%s",
                         kViewUsage);
            return kBadCommandLine;
        }
        // A benchmarked replay does not return here: it falls through to the lane view with
        // replayOnly set. The wind is worked out from the spin, as it has no option of its own.
        if (!bench)
            return RunViewReplay(lane::PlainRoll(spin, direction, power, lane::WindFromSpin(spin)),
                                 shotPath, shotAt, dataDir, benchOptions.movingLane);
    }
    if (compare && !bench) {
        std::fprintf(stderr, "vellary view: --compare goes with --bench-frames\n%s", kViewUsage);
        return kBadCommandLine;
    }
    tools::LaneViewOptions view;
    view.spin = spin, view.direction = direction, view.power = power;
    view.shotPath = shotPath, view.shotAt = shotAt, view.once = once;
    view.bench = benchOptions, view.compare = compare, view.replayOnly = replay;
    // Holds dataDir by reference, so the callback must not be kept past this function. It gives
    // true even when frame stops the replay early by returning false, since PlayReplay still
    // reports Played; a closed window or a replay that did not open gives false.
    view.replay = [&dataDir](host::SdlBackend& backend, const lane::RollRecord& roll,
                             const tools::LaneViewOptions::ReplayFrame& frame) {
        return PlayReplay(backend, roll, dataDir, [&frame](const modes::Replay& shown) {
                   return frame(shown.PinCam());
               }) == ReplayEnd::Played;
    };
    return tools::RunLaneView(view);
}

}  // namespace vellary::cli
