#include "lane/RollReadout.h"

#include <cmath>
#include <cstdio>

#include "rules/Leave.h"

namespace vellary::lane {

namespace {

// Boards off the head pin that still make the pocket, on the curve's side; and beyond which
// the ball's line misses the head pin (a ball's and a belly's radius).
constexpr float kPocketFrom = 2, kPocketTo = 4;
constexpr float kHeadPinReach = 6.4f;
// Boards from the head pin's line to the lane's edge.
constexpr float kLaneEdge = kLaneHalfWidth / kBoardUnits;

bool InGutter(const RollEntry& entry) {
    return !entry.reached || std::fabs(entry.boards) > kLaneEdge;
}

std::string OneDecimal(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    return text;
}

}  // namespace

std::string BoardWords(const RollEntry& entry, float Wind) {
    if (!entry.reached) return "never reached the pins";
    const float off = std::fabs(entry.boards);
    // The wind curls the ball its way, so the curve brings it in from the other side.
    const bool curveSide = Wind == 0 || entry.boards * Wind < 0;
    std::string hit;
    if (off < 1)
        hit = "head-on";
    else if (off < kPocketFrom)
        hit = "high";
    else if (off <= kPocketTo)
        hit = curveSide ? "pocket" : "";
    else if (off <= kHeadPinReach)
        hit = "light";
    else if (!InGutter(entry))
        hit = "wide";
    else
        hit = "in the gutter";
    // Under a twentieth of a board the side means nothing.
    std::string words = OneDecimal(off) + " boards";
    if (OneDecimal(off) != "0.0") words += entry.boards >= 0 ? " right" : " left";
    if (!hit.empty()) words += " \u00b7 " + hit;
    return words;
}

std::string EntryWords(const RollEntry& entry) {
    if (!entry.reached) return "";
    // In: running toward the head pin's line (or along it); out: away from it.
    const bool out = entry.boards * entry.angle > 0;
    const std::string angle = OneDecimal(std::fabs(entry.angle));
    const char* way = angle == "0.0" ? "\u00b0 \u00b7 "
                      : out          ? "\u00b0 out \u00b7 "
                                     : "\u00b0 in \u00b7 ";
    return angle + way + std::to_string(static_cast<int>(std::lround(entry.speed))) + " km/h";
}

std::string LeaveWords(const RollRecord& roll) {
    int racked = 0;
    for (const bool up : roll.racked)
        racked += up;
    const int left = rules::PinsStanding(roll.standing);
    if (left == 0) return racked == kPinCount ? "strike" : "spare";
    if (left == racked) return InGutter(roll.entry) ? "gutter ball" : "no pins down";
    const std::string pins = rules::LeaveName(roll.standing);
    if (left == 1) return "the " + pins + " pin";
    if (rules::IsSplit(roll.standing)) return pins + " split";
    return "the " + pins;
}

std::string Readout(const RollRecord& roll) {
    std::string text = BoardWords(roll.entry, roll.Wind);
    const std::string entry = EntryWords(roll.entry);
    if (!entry.empty()) text += "\n" + entry;
    if (roll.counted) text += "\n" + LeaveWords(roll);
    return text;
}

}  // namespace vellary::lane
