#include "lane/Split.h"

#include <cmath>

namespace vellary::lane {

namespace {

// Each pin's row (0 the head pin, 3 the back row) and its file across the lane in half pin
// spacings, from its spot: the rack's seven files hold 7 | 4 | 2 8 | 1 5 | 3 9 | 6 | 10.
int RowOf(int k) {
    return k < 1 ? 0 : k < 3 ? 1 : k < 6 ? 2 : 3;
}

int FileOf(int k) {
    return static_cast<int>(std::lround(kPinSpots[k].x / 0.35f));
}

// A felled pin between two that stand: some file between the outermost standing pins has
// every pin of it down (7-10, 4-6, 3-10, 2-7; the sleepers 2-8 and 3-9 share one file).
bool FileGap(const std::array<bool, kPinCount>& standing) {
    std::array<bool, 7> up{};
    for (int k = 0; k < kPinCount; ++k)
        if (standing[k]) up[FileOf(k) + 3] = true;
    int first = 0, last = 6;
    while (first < 7 && !up[first]) ++first;
    while (last >= 0 && !up[last]) --last;
    for (int f = first + 1; f < last; ++f)
        if (!up[f]) return true;
    return false;
}

// A felled pin immediately ahead of two that stand: the two pins diagonally behind a pin that
// is down are both up (5-6 behind the 3, 7-8 behind the 4).
bool DownAheadOfTwo(const std::array<bool, kPinCount>& standing) {
    for (int a = 0; a < kPinCount; ++a) {
        if (standing[a]) continue;
        int behind = 0;
        for (int b = 0; b < kPinCount; ++b)
            behind += standing[b] && RowOf(b) == RowOf(a) + 1 && std::abs(FileOf(b) - FileOf(a)) == 1;
        if (behind >= 2) return true;
    }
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
    return FileGap(standing) || DownAheadOfTwo(standing);
}

}  // namespace vellary::lane
