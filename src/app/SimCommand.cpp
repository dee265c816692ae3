#include <cstdio>

#include "app/Commands.h"

namespace vellary {

// Placeholder until this mode is built.
int RunSim(const Args&) {
    std::fprintf(stderr, "vellary: this mode is not built yet\n");
    return 2;
}

}  // namespace vellary
