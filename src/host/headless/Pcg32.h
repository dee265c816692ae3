#pragma once

#include <cstdint>

namespace vellary::host {

// PCG32 (XSH RR): a small portable generator, written out here so a seeded run gives the same
// numbers on every machine and standard library.
class Pcg32 {
  public:
    explicit Pcg32(std::uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t Next();
    // Uniform in [lo, hi]: 24 random bits, exact in a float.
    float Uniform(float lo, float hi);

  private:
    std::uint64_t state_ = 0;
    static constexpr std::uint64_t kIncrement = 0xda3e39cb94b95bdbULL;  // any odd number
};

}  // namespace vellary::host
