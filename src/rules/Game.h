#pragma once

#include "rules/PlayerScore.h"
#include "rules/RollCount.h"
#include "rules/RollState.h"
#include "rules/ScoreSheet.h"
#include "rules/SinglePlaySaves.h"

namespace vellary::rules {

// One player's ten-frame game. Its score sheet is its only score: the running score, the
// strikes and spares, the frame totals and the index of the next roll are all read from it.
// The single-player screen owns one; the lane's count goes in through Score, the screen's
// board, its files and the throw read it back.
class Game : public RollState {
  public:
    ScoreSheet Sheet;

    const ScoreSheet& OnTurn() const override { return Sheet; }
    // CurrentScore, Strike, Spare and the three bonus flags, as the sheet scores them.
    PlayerScore Record() const { return Sheet.Score(); }

    // A new game from its start values.
    void New() { *this = Game{}; }
    // The saved game as it was left: its sheet as read back, its restarts and the rack its pin
    // files hold.
    void Continue(const SavedGame& saved, const ScoreSheet& sheet);
    // The ball just counted: its pins on the sheet, its leave kept. The cell it took.
    int Score(const RollCount& count);
    // After Score: the ball was the game's last.
    bool Over() const { return Sheet.Over(); }
    // What the leave button saves.
    SavedGame Saved() const;
};

}  // namespace vellary::rules
