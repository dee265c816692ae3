#include "host/core/ElementIds.h"

namespace vellary::host {

Element NewElement() {
    // Main thread only, like everything the host hands to the game.
    static std::uint32_t next = 0;
    return Element{++next};
}

}  // namespace vellary::host
