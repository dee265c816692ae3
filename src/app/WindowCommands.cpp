#include <cstdio>

#include "app/Commands.h"

namespace vellary {

// Placeholder until this mode is built.
int RunWindow(const Args&) {
    std::fprintf(stderr, "vellary: this mode is not built yet\n");
    return 2;
}

int RunScreenshot(const Args&) {
    return RunWindow({});
}
int RunBenchFrames(const Args&) {
    return RunWindow({});
}

}  // namespace vellary
