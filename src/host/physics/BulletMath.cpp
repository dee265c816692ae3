#include "host/physics/BulletMath.h"

#include <cmath>

#include "host/FloatMath.h"

// The C library declares these noexcept in C++ where its headers say so (glibc's); the
// definitions must say the same.
#if defined(__GLIBC__)
#define VELLARY_LIBM_NOEXCEPT noexcept
#else
#define VELLARY_LIBM_NOEXCEPT
#endif

extern "C" {

float sinf(float x) VELLARY_LIBM_NOEXCEPT {
    return vellary::host::Sin(x);
}
float cosf(float x) VELLARY_LIBM_NOEXCEPT {
    return vellary::host::Cos(x);
}
float acosf(float x) VELLARY_LIBM_NOEXCEPT {
    return vellary::host::Acos(x);
}
float asinf(float x) VELLARY_LIBM_NOEXCEPT {
    return static_cast<float>(std::asin(static_cast<double>(x)));
}
float atan2f(float y, float x) VELLARY_LIBM_NOEXCEPT {
    return vellary::host::Atan2(y, x);
}
float powf(float x, float y) VELLARY_LIBM_NOEXCEPT {
    return vellary::host::Pow(x, y);
}

}  // extern "C"

namespace vellary::host {

bool BulletMathLinked() {
    return true;
}

}  // namespace vellary::host
