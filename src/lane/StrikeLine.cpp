/*
 * Looks a spin up in a table compiled into the program, blending the two entries around it; the
 * scan relies on the entries rising by spin.
 */
#include "lane/StrikeLine.h"

#include <array>
#include <cmath>

namespace vellary::lane {

namespace {

struct Point {
    float spin, offset;
};

// Written by the build from scenes/StrikeLine.json: kFingerprint and kTable.
#include "lane/StrikeLineTable.inc"

}  // namespace

float StrikeLineOffset(float Spin) {
    // NaN would fail every comparison below and fall through to the last entry's offset.
    if (!std::isfinite(Spin)) return 0;
    const auto& t = kTable;
    if (Spin <= t.front().spin) return t.front().offset;
    for (std::size_t i = 1; i < t.size(); ++i) {
        if (Spin <= t[i].spin) {
            const float f = (Spin - t[i - 1].spin) / (t[i].spin - t[i - 1].spin);
            return t[i - 1].offset + (t[i].offset - t[i - 1].offset) * f;
        }
    }
    return t.back().offset;
}

std::uint64_t StrikeLineFingerprint() {
    return kFingerprint;
}

}  // namespace vellary::lane
