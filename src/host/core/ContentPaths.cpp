#include "host/core/ContentPaths.h"

#include <cstdlib>

namespace vellary::host {

std::string ContentRoot() {
    const char* env = std::getenv("VELLARY_CONTENT");
    // Set but empty counts as unset, so the root never becomes "".
    if (env && *env) return env;
    return VELLARY_SOURCE_DIR;
}

std::string DefaultDataDirectory() {
    // A relative XDG_DATA_HOME would put the data wherever the game happens to be started:
    // it is ignored, as a relative HOME is.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/vellary";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/.local/share/vellary";
    return "";
}

}  // namespace vellary::host
