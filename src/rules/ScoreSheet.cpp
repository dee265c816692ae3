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
    // Only a fresh rack's ball decides the step, so its own pins serve as the rack's count.
    int before = 0;
    rules::NextRound(GameRound, before, pins);
    return GameRound;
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
ScoreSheet::Path ScoreSheet::Walk(Visit visit) const {
    // The rolls are scored, ended and advanced by the game's own rules, one by one.
    Path path;
    int g = 0;
    while (g < kRolls && pins_[g]) {
        const int pins = *pins_[g];
        // On a second ball of the rack the count includes the ball before it.
        int before = g % 2 != 0 ? *pins_[g - 1] : 0;
        const int fallCnt = before + pins;
        ScoreCal(path.score, g, fallCnt, before);
        visit(g, pins);
        path.over = GameOverChk(path.score, g, fallCnt);
        rules::NextRound(g, before, fallCnt);
        if (path.over) break;
    }
    path.next = g;
    return path;
}

PlayerScore ScoreSheet::Score() const {
    return Walk([](int, int) {}).score;
}

std::vector<int> ScoreSheet::Balls() const {
    std::vector<int> balls;
    Walk([&balls](int, int pins) { balls.push_back(pins); });
    return balls;
}

int ScoreSheet::NextRound() const {
    return Walk([](int, int) {}).next;
}

bool ScoreSheet::Over() const {
    return Walk([](int, int) {}).over;
}

std::array<std::optional<int>, ScoreSheet::kFrames> ScoreSheet::FrameTotals() const {
    // The path's balls in order, and where each frame's balls begin.
    std::vector<int> balls;
    std::array<int, kFrames> start{};
    int started = 0;
    const bool over = Walk([&](int g, int pins) {
                          if (FrameOfRoll(g) == started)
                              start[started++] = static_cast<int>(balls.size());
                          balls.push_back(pins);
                      }).over;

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
        const Path path = sheet.Walk([](int, int) {});
        over = path.over;
        g = path.next;
    }
    return sheet;
}

std::array<std::optional<int>, ScoreSheet::kFrames> FrameTotals(const ScoreMarks& marks) {
    return ScoreSheet::FromMarks(marks).FrameTotals();
}

}  // namespace vellary::rules
