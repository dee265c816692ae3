#pragma once

namespace vellary::lane {

// The wind the spin meter gives, a whole number: 40 - n with a = Spin × 80 in single
// precision and n = floor(a + 0.5) (for a < 0, ceil(a - 0.5)), the sum itself in single
// precision; only when a lies exactly halfway between two integers does n go to the even one
// (2.5 gives 2, 7.5 gives 8). Spin 0 gives 40, 0.5 gives 0, 1 gives -40; a meter fixed while
// it overshoots gives a little beyond. A spin just under 1/160 (0.00624999963) gives 39: the
// single-precision sum a + 0.5 already reaches 1.
float WindFromSpin(float Spin);

}  // namespace vellary::lane
