#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/PlayerScore.h"
#include "rules/RollState.h"

namespace vellary::rules {

// The players of the two match screens.
inline constexpr int kMatchPlayers = 2;

// Players on one lane: frames in turns (player 1's frame, then player 2's same frame, and so on
// to the last player), one roll index for all, one score record each. A player completes the
// tenth frame with its bonus rolls, then the index goes back to 18 for the next player's tenth
// frame; the last player's end is the end of the match.
//
// Each record is the single player's PlayerScore; the game's per-player names map onto it, n
// counting from 1: CurrentScore<n> = Players[n - 1].CurrentScore, StrikeBefore<n> =
// Players[n - 1].StrikeBefore (the strike flag), StrikeBefore<n>_2 = Players[n - 1].StrikeBefore2
// (the two-strikes flag).
struct MatchRecord {
    std::vector<PlayerScore> Players = std::vector<PlayerScore>(kMatchPlayers);
    // The player on turn, 0 the first. Two players save it as a flag: "1" is player 2's turn.
    std::int32_t PlayOrder = 0;
    // A player has completed the tenth frame and the next one's has begun. Not saved: a restored
    // match has it false, which changes nothing since it only matters at the hand-over.
    bool RoundChk = false;

    PlayerScore& OnTurn() { return Players[static_cast<std::size_t>(PlayOrder)]; }
    const PlayerScore& OnTurn() const { return Players[static_cast<std::size_t>(PlayOrder)]; }
    std::int32_t LastPlayer() const { return static_cast<std::int32_t>(Players.size()) - 1; }
};

// What the end of a roll leaves for the next one.
struct MatchAdvance {
    // Player 2's tenth frame is complete.
    bool over = false;
    // The next roll opens a frame on ten standing pins.
    bool freshRack = false;
};

// The roll just made (GameRound not yet advanced, FallCnt and FallCntBefore as the lane
// counted them) scored on the record of the player on turn; the other record is not touched.
void MatchScoreCal(MatchRecord& m, std::int32_t GameRound, std::int32_t FallCnt,
                   std::int32_t FallCntBefore);

// After MatchScoreCal and the sheet: the tenth-frame test on the player on turn (GameOverChk),
// which ends the match on the last player's turn and hands the tenth frame over on another's
// (the index becomes 18 for the next player, with RoundChk set); then the index advances as
// NextRound's first step, and when it lands on a frame's first roll of frames 1-10 the turn
// moves on: to the next player, the index back two so that player plays the same frame (not
// after the hand-over), and from the last player back to the first, who goes on with the next
// frame. FallCntBefore becomes
// FallCnt before a second roll and 0 before every roll on a fresh rack.
MatchAdvance AdvanceMatch(MatchRecord& m, std::int32_t& GameRound, std::int32_t& FallCntBefore,
                          std::int32_t FallCnt);

// A match on one lane: where it stands and both players' scores. Each match screen owns one;
// the lane's count goes in through Score, the screen's sheets and files read it back.
struct Match {
    RollState rolls;
    MatchRecord Record;  // both players' scores and flags, PlayOrder, RoundChk

    // A new match of players from its start values.
    void New(int players = kMatchPlayers) {
        *this = {};
        Record.Players.resize(static_cast<std::size_t>(players));
    }
    // The ball just counted felled fell pins: the frame's pins down, then the score of the
    // player on turn (MatchScoreCal).
    void Score(std::int32_t fell);
    // After Score: the turn and the index move on (AdvanceMatch).
    MatchAdvance Advance();
};

// "Win", "Lose" or "Draw" for a player with score mine against theirs.
const char* MatchOutcome(std::int32_t mine, std::int32_t theirs);

// The stars of a level: "★" and one " ★" (a blank and a star) for each level above 1.
std::string MatchStars(std::int32_t Level);

}  // namespace vellary::rules
