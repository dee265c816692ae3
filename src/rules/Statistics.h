#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rules/History.h"
#include "rules/Leave.h"

// The bowler's statistics over the roll history, as score-keeping bowlers count them. Frames
// are the ten of each game (the tenth frame's bonus balls are no frames):
//   - first-ball average: the pins of each frame's first ball;
//   - strikes: frames opened with a strike; spares: of the frames that needed one (the others),
//     those cleared with the second ball; open: frames left with pins standing;
//   - single-pin conversion: leaves of one pin, spared; split conversion: split leaves
//     (rules::IsSplit), spared;
//   - clean game: a strike or a spare in every frame;
//   - high series: the best three games in a row;
//   - most-missed leave: the leave left standing most often after a second ball, with how often
//     it was made (the whole rack after a first ball that took nothing is no leave).
// Leaves a game did not keep (null in its line) count for no leave figure; the frame still
// counts for the others.
namespace vellary::rules {

struct Conversion {
    int made = 0;
    int chances = 0;
};

struct Statistics {
    int games = 0;
    int damaged = 0;          // history lines skipped
    bool unreadable = false;  // the history could not be read at all
    std::int64_t pins = 0;    // sum of the final scores
    int frames = 0;
    std::int64_t firstBallPins = 0;
    int strikes = 0;
    Conversion spares;  // chances: frames that needed a spare
    int opens = 0;
    Conversion single;
    Conversion split;
    int cleanGames = 0;
    std::int32_t highGame = 0;
    std::int32_t lowGame = 0;
    std::optional<std::int32_t> highSeries;  // three games or more
    // The most-missed leave and how often it was made (missed = chances - made).
    std::optional<Leave> missedLeave;
    Conversion missedLeaveConversion;
    // Every leave ever missed, most missed first (the first is missedLeave).
    std::vector<std::pair<Leave, Conversion>> missedLeaves;
};

Statistics ComputeStatistics(const History& history);

// The texts of the records screen's statistics page, by the tag of the element that shows each:
// "Games", "Average", "FirstBallAverage", "StrikeRate", "SpareRate", "OpenRate",
// "SingleConversion", "SplitConversion", "CleanGames", "HighGame", "LowGame", "HighSeries",
// "MissedLeave", and "HistoryNote" (that the history could not be read at all, or how many
// damaged lines were skipped; "" when neither). A figure the history is too short for is "–" (no
// game yet; no chance for a conversion; fewer than three games for a series; no leave ever missed).
// Averages have one decimal, shares are whole percents, conversions "made/chances (percent)".
std::vector<std::pair<std::string, std::string>> StatisticsTexts(const Statistics& s);

inline constexpr const char* kNoFigure = "\u2013";  // –

}  // namespace vellary::rules
