#include "host/core/ElementIds.h"

#include <atomic>

namespace vellary::host {

Element NewElement() {
    // The game makes elements on its main thread only, but the simulator rolls many lanes at
    // once, one world per thread; each world still sees its own ids rise in creation order.
    static std::atomic<std::uint32_t> next{0};
    return Element{next.fetch_add(1, std::memory_order_relaxed) + 1};
}

}  // namespace vellary::host
