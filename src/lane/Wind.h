#pragma once

namespace vellary::lane {

// The wind the spin meter gives, a whole number: 40 - n, n the integer nearest to Spin × 80
// in single precision, halves to the even neighbour (2.5 gives 2, 7.5 gives 8). Spin 0 gives 40,
// 0.5 gives 0, 1 gives -40; a meter fixed while it overshoots gives a little beyond.
float WindFromSpin(float Spin);

}  // namespace vellary::lane
