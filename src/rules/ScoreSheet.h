#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/PlayerScore.h"

namespace vellary::rules {

// The score sheet's 21 marks, cell k = 0-20: frames 1-9 use cells 2(n-1) and 2(n-1)+1 ("1-1" ..
// "9-2"), the tenth frame cells 18, 19 and 20 ("10-1", "10-2", "10-3"). A mark is "X", "/", a
// count, or empty for a cell not yet played.
using ScoreMarks = std::array<std::string, 21>;

// One player's score sheet: the pins of each roll, kept by the roll's index GameRound (0-17
// frames 1-9, even a frame's first ball and odd its second; 18 and 19 the tenth frame; 20-22
// its bonus balls, 22 only after strikes at 18 and 20). Everything a sheet shows comes from
// those pins: each roll's cell and mark, the running score (the game's own ScoreCal, roll by
// roll), and each frame's total once the balls it counts are known. The game's board, the
// calculator and a continued game's reader all keep their sheet here.
class ScoreSheet {
  public:
    static constexpr int kRolls = 23;
    static constexpr int kCells = 21;
    static constexpr int kFrames = 10;

    // The cell of roll g: g itself in frames 1-9 and for the tenth frame's first two balls;
    // the first bonus ball (20) goes to "10-2" after a strike in "10-1" and to "10-3" after a
    // spare; the second bonus ball (21 or 22) to "10-3".
    static int CellOfRoll(int GameRound, bool tenthOpenedWithStrike);
    // The roll after g when g knocked down pins: a strike on a fresh rack skips the frame's
    // second ball.
    static int RollAfter(int GameRound, int pins);

    // Records the roll of index GameRound (0-22), by the pins that ball knocked down (not the
    // rack's total); any later roll on the sheet is dropped, as the sheet is written in order.
    void Bowl(int GameRound, int pins);
    // Drops the roll of index GameRound and every later one.
    void DropFrom(int GameRound);
    void Clear() { pins_ = {}; }

    std::optional<int> PinsOf(int GameRound) const;
    int CellOf(int GameRound) const;
    // "X" for ten on a fresh rack (an even index), "/" when a second ball on the rack makes the
    // ten, otherwise the count; empty for a roll not on the sheet.
    std::string MarkOf(int GameRound) const;
    // Every roll's mark in its cell; the cells of rolls not on the sheet are empty.
    ScoreMarks Marks() const;

    // The game's path: the rolls on the sheet from the first, each followed by the roll after
    // it, up to a roll that is missing or the game's last ball.
    //
    // The running score with its strike, spare and bonus counters after the path's rolls,
    // scored one by one as play scores them.
    PlayerScore Score() const;
    // The pins of the path's balls, in the order they were bowled.
    std::vector<int> Balls() const;
    // The index of the roll that follows the path, and whether the path ends the game.
    int NextRound() const;
    bool Over() const;
    // Each frame's cumulative total, as a paper sheet shows it under the frame: known once
    // every ball it counts is on the sheet (a strike's two next balls, a spare's one, all of the
    // tenth frame's) and every frame before it is known; empty until then. Two counts of one
    // frame stand as they are even when they pass nine (the calculator keeps a stale second
    // ball and scores it that way).
    std::array<std::optional<int>, kFrames> FrameTotals() const;

    // The sheet a board's marks show: rolls are read along the game's path, each from its own
    // cell, up to (not including) roll upTo. A frame's second cell after a strike in frames 1-9
    // is not a roll, so an old game's mark left there is not read. An empty cell, or a mark
    // that cannot stand in its cell ("/" on a fresh rack, "X" on a frame's second ball,
    // anything that is not a mark), ends the reading there.
    static ScoreSheet FromMarks(const ScoreMarks& marks, int upTo = kRolls);
    // The same, each cell's mark asked for only when the path reaches it (markOf(cell)).
    static ScoreSheet ReadMarks(const std::function<std::string(int)>& markOf, int upTo = kRolls);
    // The pins of a mark in roll g's cell, with the pins of the ball before it on the rack; none
    // when the mark cannot stand there.
    static std::optional<int> PinsOfMark(std::string_view mark, int GameRound, int pinsBefore);

  private:
    // The game's path as play goes along it: the score after its rolls, whether they end the
    // game, and the index of the roll after them.
    struct Path {
        PlayerScore score;
        bool over = false;
        int next = 0;
    };
    // Goes along the path, visit(GameRound, pins) at each roll in order.
    template <typename Visit>
    Path Walk(Visit visit) const;

    std::array<std::optional<int>, kRolls> pins_{};
};

// The frame totals of a board's marks (ScoreSheet::FromMarks(marks).FrameTotals()).
std::array<std::optional<int>, ScoreSheet::kFrames> FrameTotals(const ScoreMarks& marks);

}  // namespace vellary::rules
