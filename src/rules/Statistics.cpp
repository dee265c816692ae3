#include "rules/Statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace vellary::rules {

namespace {

// part / whole to one decimal, halves up: 39 pins in 20 frames is 2.0, as a bowler works it
// out, not the 1.9 that printing the nearest double to 1.95 gives.
std::string OneDecimal(std::int64_t part, std::int64_t whole) {
    if (whole <= 0) return "0.0";
    // For 39 pins in 20 frames, 390 / 20 is 19.5, which llround takes up to 20 tenths, printed as
    // 20 / 10 and 20 % 10.
    const long long tenths =
        std::llround(10.0 * static_cast<double>(part) / static_cast<double>(whole));
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%lld", tenths / 10, tenths % 10);
    return text;
}

std::string Percent(std::int64_t part, std::int64_t whole) {
    if (whole <= 0) return kNoFigure;
    // Multiplying by 100.0 first makes the division a floating one: 2 of 3 gives 66.67 and so 67%,
    // where integers would stop at 66.
    return std::to_string(static_cast<int>(std::lround(100.0 * part / whole))) + "%";
}

std::string ConversionText(const Conversion& c) {
    if (c.chances <= 0) return kNoFigure;
    return std::to_string(c.made) + "/" + std::to_string(c.chances) + " (" +
           Percent(c.made, c.chances) + ")";
}

}  // namespace

Statistics ComputeStatistics(const History& history) {
    Statistics s;
    s.damaged = history.damaged;
    s.unreadable = history.unreadable;
    // Each leave: how often it was left, and how often spared.
    std::map<std::string, std::pair<Leave, Conversion>> leaves;
    for (const HistoryGame& game : history.games) {
        const auto frames = FramesOf(game.rolls);
        if (!frames) continue;  // the reader lets no such game through
        ++s.games;
        s.pins += game.score;
        s.highGame = s.games == 1 ? game.score : std::max(s.highGame, game.score);
        s.lowGame = s.games == 1 ? game.score : std::min(s.lowGame, game.score);
        bool clean = true;
        for (std::size_t f = 0; f < frames->size(); ++f) {
            const FrameRolls& frame = (*frames)[f];
            ++s.frames;
            s.firstBallPins += frame.first;
            if (frame.first == 10) {
                ++s.strikes;
                continue;
            }
            const bool spared = frame.first + *frame.second == 10;
            ++s.spares.chances;
            s.spares.made += spared;
            if (!spared) {
                ++s.opens;
                clean = false;
            }
            if (frame.first == 9) {
                ++s.single.chances;
                s.single.made += spared;
            }
            const std::optional<Leave>& leave = game.leaves[f];
            if (!leave) continue;
            if (IsSplit(*leave)) {
                ++s.split.chances;
                s.split.made += spared;
            }
            // A first ball that took nothing leaves the whole rack: a miss, not a leave.
            if (PinsStanding(*leave) == kRackPins) continue;
            auto& [standing, conversion] = leaves[LeaveName(*leave)];
            standing = *leave;
            ++conversion.chances;
            conversion.made += spared;
        }
        s.cleanGames += clean;
    }
    for (std::size_t i = 2; i < history.games.size(); ++i) {
        const std::int32_t series =
            history.games[i - 2].score + history.games[i - 1].score + history.games[i].score;
        s.highSeries = std::max(s.highSeries.value_or(series), series);
    }
    // Most missed first; among equals the one left more often, then the bowlers' name order
    // (the map's, kept by the stable sort).
    for (const auto& [name, entry] : leaves)
        if (entry.second.chances > entry.second.made) s.missedLeaves.push_back(entry);
    std::stable_sort(s.missedLeaves.begin(), s.missedLeaves.end(),
                     [](const auto& a, const auto& b) {
                         const int missedA = a.second.chances - a.second.made;
                         const int missedB = b.second.chances - b.second.made;
                         if (missedA != missedB) return missedA > missedB;
                         return a.second.chances > b.second.chances;
                     });
    if (!s.missedLeaves.empty()) {
        s.missedLeave = s.missedLeaves.front().first;
        s.missedLeaveConversion = s.missedLeaves.front().second;
    }
    return s;
}

std::vector<std::pair<std::string, std::string>> StatisticsTexts(const Statistics& s) {
    const bool any = s.games > 0;
    auto figure = [any](const std::string& text) { return any ? text : std::string(kNoFigure); };
    std::string missed = kNoFigure;
    if (s.missedLeave)
        missed = LeaveName(*s.missedLeave) + "  " + ConversionText(s.missedLeaveConversion);
    return {
        {"Games", std::to_string(s.games)},
        {"Average", figure(OneDecimal(s.pins, s.games))},
        {"FirstBallAverage", figure(OneDecimal(s.firstBallPins, s.frames))},
        {"StrikeRate", Percent(s.strikes, s.frames)},
        {"SpareRate", Percent(s.spares.made, s.spares.chances)},
        {"OpenRate", Percent(s.opens, s.frames)},
        {"SingleConversion", ConversionText(s.single)},
        {"SplitConversion", ConversionText(s.split)},
        {"CleanGames", figure(std::to_string(s.cleanGames))},
        {"HighGame", figure(std::to_string(s.highGame))},
        {"LowGame", figure(std::to_string(s.lowGame))},
        {"HighSeries", s.highSeries ? std::to_string(*s.highSeries) : std::string(kNoFigure)},
        {"MissedLeave", missed},
        {"HistoryNote", s.unreadable     ? std::string("Your history could not be read")
                        : s.damaged == 0 ? std::string()
                                         : std::to_string(s.damaged) +
                                               (s.damaged == 1 ? " damaged line skipped"
                                                               : " damaged lines skipped")},
    };
}

}  // namespace vellary::rules
