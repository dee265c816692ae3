#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "rules/History.h"

namespace vellary::rules::testing_history {

// A leave in the bowlers' numbers, "7-10"; "" is a strike.
inline Leave LeaveOf(const std::string& pins) {
    Leave standing{};
    std::stringstream in(pins);
    std::string number;
    while (std::getline(in, number, '-'))
        if (!number.empty()) standing[SpotOf(std::stoi(number))] = true;
    return standing;
}

// A game of the single-player screen; leaves "?" are not kept.
inline HistoryGame Game(std::int32_t score, std::vector<std::int32_t> rolls,
                        const std::vector<std::string>& leaves) {
    HistoryGame g{"2026-12-24", "SinglePlay", score, std::move(rolls), {}};
    for (std::size_t f = 0; f < leaves.size() && f < g.leaves.size(); ++f)
        if (leaves[f] != "?") g.leaves[f] = LeaveOf(leaves[f]);
    return g;
}

// Nine and the ten pin left standing in every frame, never made: 90.
inline HistoryGame OpenNineties() {
    std::vector<std::int32_t> rolls;
    for (int f = 0; f < 10; ++f)
        rolls.insert(rolls.end(), {9, 0});
    return Game(90, rolls, std::vector<std::string>(10, "10"));
}

// Nine and the ten pin made in every frame, a nine in the tenth's bonus ball: a clean 190.
inline HistoryGame CleanSpares() {
    std::vector<std::int32_t> rolls;
    for (int f = 0; f < 10; ++f)
        rolls.insert(rolls.end(), {9, 1});
    rolls.push_back(9);
    return Game(190, rolls, std::vector<std::string>(10, "10"));
}

inline HistoryGame Perfect() {
    return Game(300, std::vector<std::int32_t>(12, 10), std::vector<std::string>(10, ""));
}

// The 7-10 left in the first frame and made, then gutter balls: 10. The later leaves are
// not kept.
inline HistoryGame SevenTenMade() {
    std::vector<std::int32_t> rolls = {8, 2};
    rolls.resize(20, 0);
    return Game(10, rolls, {"7-10", "?", "?", "?", "?", "?", "?", "?", "?", "?"});
}

inline std::string Lines(const std::vector<HistoryGame>& games) {
    std::string text;
    for (const HistoryGame& g : games)
        text += HistoryLine(g) + "\n";
    return text;
}

}  // namespace vellary::rules::testing_history
