#include "lane/Split.h"

#include <cmath>

namespace vellary::lane {

namespace {

// Rows and places across in the rack: pin k stands in row RowOf(k), and its x across the lane
// is kPinSpots[k].x. Diagonal neighbours are half a pin spacing across and one row back; the
// pin straight behind is two rows back at the same x.
int RowOf(int k) {
    return k < 1 ? 0 : k < 3 ? 1 : k < 6 ? 2 : 3;
}

bool HeldTogether(int a, int b) {
    const int rows = std::abs(RowOf(a) - RowOf(b));
    const float across = std::fabs(kPinSpots[a].x - kPinSpots[b].x);
    if (rows == 1) return across < 0.5f;   // 0.35 apart
    if (rows == 2) return across < 0.05f;  // straight behind
    return false;
}

}  // namespace

std::string LeaveName(const std::array<bool, kPinCount>& standing) {
    std::string name;
    for (int k = 0; k < kPinCount; ++k)
        if (standing[k]) name += (name.empty() ? "" : "-") + std::to_string(k + 1);
    return name;
}

bool IsSplit(const std::array<bool, kPinCount>& standing) {
    if (standing[0]) return false;
    // Flood the first standing pin's group; any standing pin it does not reach is a second group.
    std::array<bool, kPinCount> reached{};
    int first = -1;
    for (int k = 0; k < kPinCount && first < 0; ++k)
        if (standing[k]) first = k;
    if (first < 0) return false;
    std::array<int, kPinCount> queue{};
    int head = 0, tail = 0;
    queue[tail++] = first;
    reached[first] = true;
    while (head < tail) {
        const int a = queue[head++];
        for (int b = 0; b < kPinCount; ++b) {
            if (!standing[b] || reached[b] || !HeldTogether(a, b)) continue;
            reached[b] = true;
            queue[tail++] = b;
        }
    }
    for (int k = 0; k < kPinCount; ++k)
        if (standing[k] && !reached[k]) return true;
    return false;
}

}  // namespace vellary::lane
