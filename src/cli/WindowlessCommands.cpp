// The window's modes in a build without one (VELLARY_WINDOW=OFF: no SDL2, no GL): playing runs
// the menu headless and prints its state; the modes that draw say why they cannot.

#include <cstdio>

#include "cli/Commands.h"

namespace vellary::cli {

namespace {

int NoWindow(const char* mode) {
    std::fprintf(stderr,
                 "vellary%s: this build has no window (VELLARY_WINDOW=OFF); build with the window "
                 "to draw\n",
                 mode);
    return 1;
}

}  // namespace

int RunWindow(const Args& args) {
    return RunHeadless(args);
}

int RunScreenshot(const Args&) {
    return NoWindow(" --screenshot");
}

int RunBenchFrames(const Args&) {
    return NoWindow(" --bench-frames");
}

int RunView(const Args&) {
    return NoWindow(" view");
}

}  // namespace vellary::cli
