/*
 * Steps a 64-bit state and scrambles its old value into 32 random bits, which Uniform scales to a
 * float.
 */
#include "host/headless/Pcg32.h"

namespace vellary::host {

void Pcg32::Seed(std::uint64_t seed) {
    state_ = 0;
    Next();
    state_ += seed;
    Next();
}

std::uint32_t Pcg32::Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + kIncrement;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by rot. The & 31 matters at rot 0, where a left shift by 32 would be undefined
    // for a 32-bit value.
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

float Pcg32::Uniform(float lo, float hi) {
    // 0 .. 2^24 inclusive over 2^24, so both bounds can come up.
    const std::uint32_t bits = Next() % ((1u << 24) + 1u);
    const float unit = static_cast<float>(bits) / static_cast<float>(1u << 24);
    return lo + (hi - lo) * unit;
}

}  // namespace vellary::host
