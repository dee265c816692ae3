#include "lane/Wind.h"

#include <cmath>

namespace vellary::lane {

float WindFromSpin(float Spin) {
    const float a = Spin * 80.0f;
    // The default rounding mode rounds halves to the even neighbour, on the exact value of a.
    return 40.0f - std::nearbyint(a);
}

}  // namespace vellary::lane
