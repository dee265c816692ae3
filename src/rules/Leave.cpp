#include "rules/Leave.h"

#include <cstdlib>

namespace vellary::rules {

namespace {

// Each spot's row (0 the head pin, 3 the back row) and its file across the lane in half pin
// spacings, the second row's pin 2 on the +x side as the lane racks it.
constexpr int kRow[kRackPins] = {0, 1, 1, 2, 2, 2, 3, 3, 3, 3};
constexpr int kFile[kRackPins] = {0, 1, -1, 2, 0, -2, 3, 1, -1, -3};
constexpr int kFiles = 7;

// A felled pin between two that stand: some file between the outermost standing pins has
// every pin of it down.
bool FileGap(const Leave& standing) {
    std::array<bool, kFiles> up{};
    for (int k = 0; k < kRackPins; ++k)
        if (standing[k]) up[kFile[k] + kFiles / 2] = true;
    int first = 0, last = kFiles - 1;
    while (first < kFiles && !up[first])
        ++first;
    while (last >= 0 && !up[last])
        --last;
    for (int f = first + 1; f < last; ++f)
        if (!up[f]) return true;
    return false;
}

// A felled pin immediately ahead of two that stand: both pins diagonally behind a pin that is
// down are up.
bool DownAheadOfTwo(const Leave& standing) {
    for (int a = 0; a < kRackPins; ++a) {
        if (standing[a]) continue;
        int behind = 0;
        for (int b = 0; b < kRackPins; ++b)
            behind += standing[b] && kRow[b] == kRow[a] + 1 && std::abs(kFile[b] - kFile[a]) == 1;
        if (behind >= 2) return true;
    }
    return false;
}

}  // namespace

bool IsSplit(const Leave& standing) {
    if (standing[0]) return false;
    return FileGap(standing) || DownAheadOfTwo(standing);
}

int BowlerNumber(int spot) {
    static constexpr int kNumber[kRackPins] = {1, 3, 2, 6, 5, 4, 10, 9, 8, 7};
    return kNumber[spot];
}

int SpotOf(int number) {
    static constexpr int kSpot[kRackPins] = {0, 2, 1, 5, 4, 3, 9, 8, 7, 6};
    return kSpot[number - 1];
}

std::string LeaveName(const Leave& standing) {
    std::string name;
    for (int number = 1; number <= kRackPins; ++number)
        if (standing[SpotOf(number)]) name += (name.empty() ? "" : "-") + std::to_string(number);
    return name;
}

int PinsStanding(const Leave& standing) {
    int n = 0;
    for (bool up : standing)
        n += up;
    return n;
}

}  // namespace vellary::rules
