#pragma once
// Float trigonometry that gives the same bits on every build of the game. The C libraries' float
// functions (sinf, cosf, acosf, atan2f, expf) differ in their last bits from one library to the
// next, so the same throw would end on another rack in the browser than on the desktop. Each
// one here is the double function rounded to float: the double results of the libraries agree
// to well under a float's last bit, so their rounding to float agrees.
#include <cmath>

namespace vellary::host {

inline float Sin(float x) {
    return static_cast<float>(std::sin(static_cast<double>(x)));
}
inline float Cos(float x) {
    return static_cast<float>(std::cos(static_cast<double>(x)));
}
inline float Acos(float x) {
    return static_cast<float>(std::acos(static_cast<double>(x)));
}
inline float Atan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float Exp(float x) {
    return static_cast<float>(std::exp(static_cast<double>(x)));
}
inline float Pow(float x, float y) {
    return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
}

}  // namespace vellary::host
