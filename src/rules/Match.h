#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/PlayerScore.h"
#include "rules/RollCount.h"
#include "rules/RollState.h"
#include "rules/ScoreSheet.h"

namespace vellary::rules {

// The players of the two match screens.
inline constexpr int kMatchPlayers = 2;

// What a saved match holds of each player's score, n counting from 1: CurrentScore<n> =
// Players[n - 1].CurrentScore, StrikeBefore<n> = Players[n - 1].StrikeBefore (the strike flag),
// StrikeBefore<n>_2 = Players[n - 1].StrikeBefore2 (the two-strikes flag); and the turn.
struct MatchRecord {
    std::vector<PlayerScore> Players = std::vector<PlayerScore>(kMatchPlayers);
    // The player on turn, 0 the first. Two players save it as a flag: "1" is player 2's turn.
    std::int32_t PlayOrder = 0;

    PlayerScore& OnTurn() { return Players[static_cast<std::size_t>(PlayOrder)]; }
    const PlayerScore& OnTurn() const { return Players[static_cast<std::size_t>(PlayOrder)]; }
    std::int32_t LastPlayer() const { return static_cast<std::int32_t>(Players.size()) - 1; }
};

// Players on one lane, a score sheet each, frames in turns: player 1's frame, then player 2's
// same frame, and so on to the last player, who hands the next frame back to the first. A
// player completes the tenth frame with its bonus balls, then the next player's tenth frame
// begins; the last player's end is the end of the match. Each sheet is the player's only score,
// and the index of the next roll is the sheet's of the player on turn. Each match screen owns
// one; the lane's count goes in through Score, the screen's boards, files and the throw read it.
class Match : public RollState {
  public:
    std::vector<ScoreSheet> Sheets = std::vector<ScoreSheet>(kMatchPlayers);
    // The player on turn, 0 the first.
    std::int32_t PlayOrder = 0;

    const ScoreSheet& OnTurn() const override {
        return Sheets[static_cast<std::size_t>(PlayOrder)];
    }
    std::int32_t LastPlayer() const { return static_cast<std::int32_t>(Sheets.size()) - 1; }
    // Every player's score as the sheets score them, and the turn.
    MatchRecord Record() const;

    // A new match of players from its start values.
    void New(int players = kMatchPlayers);
    // The ball just counted: its pins on the sheet of the player on turn, its leave kept. The
    // cell it took.
    int Score(const RollCount& count);
    // After Score: the turn moves on when the player on turn has completed a frame (to the next
    // player, who plays the same frame, or from the last back to the first, who goes on with the
    // next) or the game. True when the last player's game is over: the match is.
    bool Advance();
};

// "Win", "Lose" or "Draw" for a player with score mine against theirs.
const char* MatchOutcome(std::int32_t mine, std::int32_t theirs);

// The stars of a level: "★" and one " ★" (a blank and a star) for each level above 1.
std::string MatchStars(std::int32_t Level);

}  // namespace vellary::rules
