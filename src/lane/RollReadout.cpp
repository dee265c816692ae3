#include "lane/RollReadout.h"

#include <cmath>
#include <cstdio>

#include "lane/Split.h"

namespace vellary::lane {

namespace {

// Boards off the head pin that still make the pocket, on the curve's side.
constexpr float kPocketFrom = 2, kPocketTo = 4;

std::string OneDecimal(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    return text;
}

}  // namespace

std::string BoardWords(const RollEntry& entry) {
    if (!entry.reached) return "never reached the pins";
    const float off = std::fabs(entry.boards);
    // The curve brings the ball in from the side it is on: it runs toward the head pin's line.
    const bool curveSide = entry.boards * entry.angle <= 0;
    std::string hit;
    if (off < 1)
        hit = "head-on";
    else if (off < kPocketFrom)
        hit = "high";
    else if (off <= kPocketTo)
        hit = curveSide ? "pocket" : "";
    else
        hit = "light";
    std::string words = OneDecimal(off) + " boards " + (entry.boards >= 0 ? "right" : "left");
    if (!hit.empty()) words += " \u00b7 " + hit;
    return words;
}

std::string EntryWords(const RollEntry& entry) {
    if (!entry.reached) return "";
    return OneDecimal(std::fabs(entry.angle)) + "\u00b0 in \u00b7 " +
           std::to_string(static_cast<int>(std::lround(entry.speed))) + " km/h";
}

std::string LeaveWords(const RollRecord& roll) {
    int racked = 0;
    for (const bool up : roll.racked)
        racked += up;
    const int left = rules::PinsStanding(roll.standing);
    if (left == 0) return racked == kPinCount ? "strike" : "spare";
    if (left == racked) return roll.entry.reached ? "no pins down" : "gutter ball";
    const std::string pins = LeaveName(roll.standing);
    if (left == 1) return "the " + pins + " pin";
    if (IsSplit(roll.standing)) return pins + " split";
    return "the " + pins;
}

std::string Readout(const RollRecord& roll) {
    std::string text = BoardWords(roll.entry);
    const std::string entry = EntryWords(roll.entry);
    if (!entry.empty()) text += "\n" + entry;
    return text + "\n" + LeaveWords(roll);
}

}  // namespace vellary::lane
