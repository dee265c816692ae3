#include "rules/ScoreSheet.h"

#include <utility>
#include <vector>

namespace vellary::rules {

namespace {

constexpr int kAllPins = 10;
constexpr int kTenthFirst = 18;
constexpr int kFirstBonus = 20;
constexpr int kLastCell = 20;

// The frame (0-9) that roll g belongs to.
int FrameOfRoll(int g) {
    return g < kTenthFirst ? g / 2 : ScoreSheet::kFrames - 1;
}

}  // namespace

int ScoreSheet::CellOfRoll(int GameRound, bool tenthOpenedWithStrike) {
    if (GameRound < kFirstBonus) return GameRound;
    if (GameRound == kFirstBonus) return tenthOpenedWithStrike ? kLastCell - 1 : kLastCell;
    return kLastCell;
}

int ScoreSheet::RollAfter(int GameRound, int pins) {
    return GameRound + (GameRound % 2 == 0 && pins == kAllPins ? 2 : 1);
}

void ScoreSheet::Bowl(int GameRound, int pins) {
    if (GameRound < 0 || GameRound >= kRolls) return;
    DropFrom(GameRound + 1);
    pins_[GameRound] = pins;
}

void ScoreSheet::DropFrom(int GameRound) {
    for (int g = GameRound < 0 ? 0 : GameRound; g < kRolls; ++g)
        pins_[g].reset();
}

std::optional<int> ScoreSheet::PinsOf(int GameRound) const {
    if (GameRound < 0 || GameRound >= kRolls) return std::nullopt;
    return pins_[GameRound];
}

int ScoreSheet::CellOf(int GameRound) const {
    return CellOfRoll(GameRound, pins_[kTenthFirst] == kAllPins);
}

std::string ScoreSheet::MarkOf(int GameRound) const {
    const std::optional<int> pins = PinsOf(GameRound);
    if (!pins) return "";
    if (GameRound % 2 == 0) return *pins == kAllPins ? "X" : std::to_string(*pins);
    // A second ball on the rack: the spare when it clears what the ball before left.
    const int before = pins_[GameRound - 1].value_or(0);
    return before + *pins == kAllPins ? "/" : std::to_string(*pins);
}

ScoreMarks ScoreSheet::Marks() const {
    ScoreMarks marks;
    for (int g = 0; g < kRolls; ++g) {
        if (pins_[g]) marks[CellOf(g)] = MarkOf(g);
    }
    return marks;
}

template <typename Visit>
std::pair<int, bool> ScoreSheet::Walk(Visit visit) const {
    int g = 0;
    while (g < kRolls && pins_[g]) {
        const int pins = *pins_[g];
        visit(g, pins);
        // The tenth frame ends open at 19, after the spare's one bonus ball at 20, or after the
        // second bonus ball.
        const bool last = (g == kTenthFirst + 1 && *pins_[kTenthFirst] + pins != kAllPins) ||
                          (g == kFirstBonus && pins_[kTenthFirst] != kAllPins) || g > kFirstBonus;
        g = RollAfter(g, pins);
        if (last) return {g, true};
    }
    return {g, false};
}

PlayerScore ScoreSheet::Score() const {
    PlayerScore score;
    Walk([&](int g, int pins) {
        // On a second ball of the rack the count includes the ball before it.
        const int before = g % 2 != 0 ? *pins_[g - 1] : 0;
        ScoreCal(score, g, before + pins, before);
    });
    return score;
}

int ScoreSheet::NextRound() const {
    return Walk([](int, int) {}).first;
}

bool ScoreSheet::Over() const {
    return Walk([](int, int) {}).second;
}

std::array<std::optional<int>, ScoreSheet::kFrames> ScoreSheet::FrameTotals() const {
    // The path's balls in order, and where each frame's balls begin.
    std::vector<int> balls;
    std::array<int, kFrames> start{};
    int started = 0;
    const bool over = Walk([&](int g, int pins) {
                          const int frame = FrameOfRoll(g);
                          if (frame == started) start[started++] = static_cast<int>(balls.size());
                          balls.push_back(pins);
                      }).second;

    std::array<std::optional<int>, kFrames> totals;
    const int count = static_cast<int>(balls.size());
    int total = 0;
    for (int frame = 0; frame < started; ++frame) {
        const int first = start[frame];
        int counted = 0;
        if (frame == kFrames - 1) {
            if (!over) break;
            counted = count - first;
        } else {
            // A strike counts its ball and the next two, a spare its two and the next one, an
            // open frame its two.
            const bool strike = balls[first] == kAllPins;
            const bool spare =
                !strike && first + 1 < count && balls[first] + balls[first + 1] == kAllPins;
            counted = strike || spare ? 3 : 2;
            if (first + counted > count) break;
        }
        for (int i = first; i < first + counted; ++i)
            total += balls[i];
        totals[frame] = total;
    }
    return totals;
}

std::optional<int> ScoreSheet::PinsOfMark(std::string_view mark, int GameRound, int pinsBefore) {
    if (mark.size() != 1) return std::nullopt;
    const char c = mark.front();
    if (c >= '0' && c <= '9') return c - '0';
    const bool freshRack = GameRound % 2 == 0;
    if (freshRack && c == 'X') return kAllPins;
    if (!freshRack && c == '/') return kAllPins - pinsBefore;
    return std::nullopt;
}

ScoreSheet ScoreSheet::FromMarks(const ScoreMarks& marks, int upTo) {
    return ReadMarks([&marks](int cell) { return marks[cell]; }, upTo);
}

ScoreSheet ScoreSheet::ReadMarks(const std::function<std::string(int)>& markOf, int upTo) {
    ScoreSheet sheet;
    int g = 0;
    bool over = false;
    while (!over && g < upTo && g < kRolls) {
        const int before = g % 2 != 0 ? sheet.pins_[g - 1].value_or(0) : 0;
        const std::optional<int> pins = PinsOfMark(markOf(sheet.CellOf(g)), g, before);
        if (!pins) break;
        sheet.pins_[g] = pins;
        const auto [next, last] = sheet.Walk([](int, int) {});
        over = last;
        g = next;
    }
    return sheet;
}

std::array<std::optional<int>, ScoreSheet::kFrames> FrameTotals(const ScoreMarks& marks) {
    return ScoreSheet::FromMarks(marks).FrameTotals();
}

}  // namespace vellary::rules
