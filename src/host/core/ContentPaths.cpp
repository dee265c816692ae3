/*
 * Looks both folders up in the environment anew on each call, with a fixed path as the last
 * resort.
 */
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
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty value here would otherwise give "/vellary", at the file system's root.
    if (xdg && *xdg) return std::string(xdg) + "/vellary";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/vellary";
    return "vellary-data";
}

}  // namespace vellary::host
