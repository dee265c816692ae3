#pragma once

#include <cstdint>
#include <string>

#include "rules/PlayerScore.h"
#include "rules/RollState.h"

namespace vellary::rules {

// Two players on one lane: frames in turns (player 1's frame, then player 2's same frame), one
// roll index for both, one score record each. Player 1 completes the tenth frame with its bonus
// rolls, then the index goes back to 18 for player 2's tenth frame, whose end is the end of the
// match.
//
// Each record is the single player's PlayerScore; the game's per-player names map onto it:
// CurrentScore1 = Player1.CurrentScore, StrikeBefore1 = Player1.StrikeBefore, StrikeBefore1_2 =
// Player1.StrikeBefore2 (the two-strikes flag), and for player 2 StrikeBefore2 =
// Player2.StrikeBefore (player 2's strike flag, not a two-strikes flag), StrikeBefore2_2 =
// Player2.StrikeBefore2.
struct MatchRecord {
    PlayerScore Player1, Player2;
    // false: player 1 is on turn; true: player 2.
    bool PlayOrder = false;
    // Player 1 has completed the tenth frame and player 2's has begun. Not saved: a restored
    // match has it false, which changes nothing since it only matters at the hand-over.
    bool RoundChk = false;

    PlayerScore& OnTurn() { return PlayOrder ? Player2 : Player1; }
    const PlayerScore& OnTurn() const { return PlayOrder ? Player2 : Player1; }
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
// which ends the match on player 2's turn and hands the tenth frame over on player 1's (the
// index becomes 18 for player 2, with RoundChk set); then the index advances as NextRound's
// first step, and when it lands on a frame's first roll of frames 1-10 the turn switches:
// from player 1 the index goes back two so player 2 plays the same frame (not after the
// hand-over), from player 2 player 1 goes on with the next frame. FallCntBefore becomes
// FallCnt before a second roll and 0 before every roll on a fresh rack.
MatchAdvance AdvanceMatch(MatchRecord& m, std::int32_t& GameRound, std::int32_t& FallCntBefore,
                          std::int32_t FallCnt);

// A match on one lane: where it stands and both players' scores. Each match screen owns one;
// the lane's count goes in through Score, the screen's sheets and files read it back.
struct Match {
    RollState rolls;
    MatchRecord Record;  // both players' scores and flags, PlayOrder, RoundChk

    // A new match from its start values.
    void New() { *this = {}; }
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
