#pragma once

#include "rules/PlayerScore.h"
#include "rules/RollState.h"
#include "rules/SinglePlaySaves.h"

namespace vellary::rules {

// One player's ten-frame game: where it stands and its running score. The single-player screen
// owns one; the lane's count goes in through Score, the screen's sheet and files read it back.
struct Game {
    RollState rolls;
    PlayerScore Record;  // CurrentScore, Strike, Spare and the three bonus flags

    // A new game from its start values.
    void New() { *this = {}; }
    // The saved game as it was left; the rack it faces is restored by the lane.
    void Continue(const SavedGame& saved);
    // The ball just counted felled fell pins: the frame's pins down, then the running score.
    void Score(std::int32_t fell);
    // After Score: the ball was the game's last (GameOverChk).
    bool Over() const;
    // After Score: the index moves on; true when a fresh rack stands for the next roll.
    bool Advance() { return rolls.NextRound(); }
    // What the leave button saves.
    SavedGame Saved() const;
};

}  // namespace vellary::rules
