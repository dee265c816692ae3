#include "lane/Wind.h"

#include <cfloat>
#include <cmath>

namespace vellary::lane {

namespace {

// Float sums are rounded to float here, not kept wider: the rule is single precision.
static_assert(FLT_EVAL_METHOD == 0);

// Nearest integer to a the meter's way: the half added in single precision, exact halves to
// the even neighbour.
float RoundSpin(float a) {
    const float whole = std::trunc(a);
    if (std::fabs(a - whole) == 0.5f) {
        // Exactly halfway: whole or its neighbour away from zero, whichever is even.
        const float away = whole + (a < 0 ? -1.0f : 1.0f);
        return std::fmod(whole, 2.0f) == 0 ? whole : away;
    }
    if (a >= 0) {
        return std::floor(a + 0.5f);
    }
    return std::ceil(a - 0.5f);
}

}  // namespace

float WindFromSpin(float Spin) {
    return 40.0f - RoundSpin(Spin * 80.0f);
}

}  // namespace vellary::lane
