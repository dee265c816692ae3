#include "rules/FrameTotals.h"

#include <string_view>
#include <vector>

namespace vellary::rules {

namespace {

constexpr int kAllPins = 10;
constexpr int kFrames = 10;
constexpr int kTenthFirstCell = 18;

// The pins of a count mark "0"-"9", or nothing.
std::optional<int> Count(std::string_view mark) {
    if (mark.size() == 1 && mark.front() >= '0' && mark.front() <= '9') return mark.front() - '0';
    return std::nullopt;
}

// The balls the sheet shows, in order, and where each frame's balls begin.
struct Balls {
    std::vector<int> pins;
    std::array<int, kFrames> frameStart{};
    int framesStarted = 0;
    // The tenth frame's balls are all on the sheet.
    bool tenthComplete = false;
};

// A frame's second ball after first: "/" makes the spare, a count stands as it is.
std::optional<int> SecondBall(std::string_view mark, int first) {
    if (mark == "/") return kAllPins - first;
    return Count(mark);
}

// A fresh rack's ball: "X" or a count.
std::optional<int> FreshBall(std::string_view mark) {
    if (mark == "X") return kAllPins;
    return Count(mark);
}

void ReadTenthFrame(const ScoreMarks& marks, Balls& balls) {
    const std::string& m1 = marks[kTenthFirstCell];
    const std::string& m2 = marks[kTenthFirstCell + 1];
    const std::string& m3 = marks[kTenthFirstCell + 2];
    const std::optional<int> first = FreshBall(m1);
    if (!first) return;
    balls.pins.push_back(*first);
    if (*first == kAllPins) {
        // Two bonus balls: the second faces a fresh rack only after a strike on the first.
        const std::optional<int> bonus1 = FreshBall(m2);
        if (!bonus1) return;
        balls.pins.push_back(*bonus1);
        const std::optional<int> bonus2 =
            *bonus1 == kAllPins ? FreshBall(m3) : SecondBall(m3, *bonus1);
        if (!bonus2) return;
        balls.pins.push_back(*bonus2);
        balls.tenthComplete = true;
        return;
    }
    const std::optional<int> second = SecondBall(m2, *first);
    if (!second) return;
    balls.pins.push_back(*second);
    if (m2 != "/") {
        balls.tenthComplete = true;
        return;
    }
    const std::optional<int> bonus = FreshBall(m3);
    if (!bonus) return;
    balls.pins.push_back(*bonus);
    balls.tenthComplete = true;
}

Balls ReadBalls(const ScoreMarks& marks) {
    Balls balls;
    for (int frame = 0; frame < kFrames - 1; ++frame) {
        const std::string& m1 = marks[2 * frame];
        const std::string& m2 = marks[2 * frame + 1];
        const std::optional<int> first = FreshBall(m1);
        if (!first) return balls;
        balls.frameStart[frame] = static_cast<int>(balls.pins.size());
        balls.framesStarted = frame + 1;
        balls.pins.push_back(*first);
        if (*first == kAllPins) continue;
        const std::optional<int> second = SecondBall(m2, *first);
        if (!second) return balls;
        balls.pins.push_back(*second);
    }
    balls.frameStart[kFrames - 1] = static_cast<int>(balls.pins.size());
    if (FreshBall(marks[kTenthFirstCell])) balls.framesStarted = kFrames;
    ReadTenthFrame(marks, balls);
    return balls;
}

}  // namespace

std::array<std::optional<int>, 10> FrameTotals(const ScoreMarks& marks) {
    const Balls balls = ReadBalls(marks);
    const int ballCount = static_cast<int>(balls.pins.size());
    std::array<std::optional<int>, kFrames> totals;
    int total = 0;
    for (int frame = 0; frame < balls.framesStarted; ++frame) {
        const int start = balls.frameStart[frame];
        if (frame == kFrames - 1) {
            if (!balls.tenthComplete) break;
            for (int i = start; i < ballCount; ++i)
                total += balls.pins[i];
            totals[frame] = total;
            break;
        }
        // A strike counts its ball and the next two, a spare its two and the next one, an open
        // frame its two.
        const bool strike = balls.pins[start] == kAllPins;
        const bool spare = !strike && start + 1 < ballCount && marks[2 * frame + 1] == "/";
        const int counted = strike || spare ? 3 : 2;
        if (start + counted > ballCount) break;
        for (int i = start; i < start + counted; ++i)
            total += balls.pins[i];
        totals[frame] = total;
    }
    return totals;
}

}  // namespace vellary::rules
