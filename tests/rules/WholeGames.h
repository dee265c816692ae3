#pragma once

// The table of whole games that the running score, the score sheet and the calculator are all
// checked against.

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace vellary::rules::whole_games {

// One whole game: the pins each roll knocks down (its own pins, not the rack total), the
// running score after each roll, the final strike and spare counts, and the roll index after
// which the game is over.
struct GameCase {
    std::string name;
    std::vector<int> pins;
    std::vector<int> scores;
    int strikes;
    int spares;
    int overAfter;
};

// Test listings show the game's name rather than the bytes of the case.
inline void PrintTo(const GameCase& game, std::ostream* os) {
    *os << game.name;
}

inline std::vector<int> Rep(int count, int value) {
    return std::vector<int>(count, value);
}

inline std::vector<int> Cat(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

inline const std::vector<GameCase> kGames = {
    {"TwelveStrikes",
     Rep(12, 10),
     {10, 30, 60, 90, 120, 150, 180, 210, 240, 270, 290, 300},
     12,
     0,
     22},
    {"AllFiveSpares",
     Rep(21, 5),
     {5, 10, 20, 25, 35, 40, 50, 55, 65, 70, 80, 85, 95, 100, 110, 115, 125, 130, 140, 145, 150},
     0,
     10,
     20},
    {"NineThenZero",
     {9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0},
     {9, 9, 18, 18, 27, 27, 36, 36, 45, 45, 54, 54, 63, 63, 72, 72, 81, 81, 90, 90},
     0,
     0,
     19},
    {"GutterGame", Rep(20, 0), Rep(20, 0), 0, 0, 19},
    {"TenthThreeStrikes", Cat({Rep(18, 0), {10, 10, 10}}), Cat({Rep(18, 0), {10, 20, 30}}), 3, 0,
     22},
    {"TenthStrikeOpenBonus", Cat({Rep(18, 0), {10, 7, 2}}), Cat({Rep(18, 0), {10, 17, 19}}), 1, 0,
     21},
    {"TenthStrikeSpareBonus", Cat({Rep(18, 0), {10, 7, 3}}), Cat({Rep(18, 0), {10, 17, 20}}), 1, 1,
     21},
    {"TenthSpareStrikeBonus", Cat({Rep(18, 0), {7, 3, 10}}), Cat({Rep(18, 0), {7, 10, 20}}), 1, 1,
     20},
    {"NinthStrikeTenthOpen", Cat({Rep(16, 0), {10, 7, 2}}), Cat({Rep(16, 0), {10, 24, 28}}), 1, 0,
     19},
    {"NinthStrikeTenthSpare", Cat({Rep(16, 0), {10, 3, 7, 4}}), Cat({Rep(16, 0), {10, 16, 30, 34}}),
     1, 1, 20},
    {"NinthStrikeTenthThreeStrikes", Cat({Rep(16, 0), {10, 10, 10, 10}}),
     Cat({Rep(16, 0), {10, 30, 50, 60}}), 4, 0, 22},
    {"NinthAndTenthStrikeOpenBonus", Cat({Rep(16, 0), {10, 10, 5, 4}}),
     Cat({Rep(16, 0), {10, 30, 40, 44}}), 2, 0, 21},
    {"ElevenStrikesThenNine",
     Cat({Rep(11, 10), {9}}),
     {10, 30, 60, 90, 120, 150, 180, 210, 240, 270, 290, 299},
     11,
     0,
     22},
    {"TenStrikesThenNineOne",
     Cat({Rep(10, 10), {9, 1}}),
     {10, 30, 60, 90, 120, 150, 180, 210, 240, 270, 288, 289},
     10,
     1,
     21},
    {"StrikeSpareAlternating",
     {10, 5, 5, 10, 5, 5, 10, 5, 5, 10, 5, 5, 10, 5, 5, 10},
     {10, 20, 30, 50, 60, 70, 90, 100, 110, 130, 140, 150, 170, 180, 190, 200},
     6,
     5,
     20},
    {"ZeroThenTenIsSpare", Cat({{0, 10, 5, 0}, Rep(16, 0)}), Cat({{0, 10, 20, 20}, Rep(16, 20)}), 0,
     1, 19},
};

}  // namespace vellary::rules::whole_games
