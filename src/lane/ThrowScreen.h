#pragma once

#include "host/Types.h"

namespace vellary::lane {

// The frame banner's colour, the game's own pink.
inline constexpr host::Color kFrameBannerColor{1, 0.6f, 1, 1};

// What a play screen decides in its throws; the throw itself is the same everywhere. The
// single-player game scores one record; the matches score the player whose turn it is, show
// two sheets and let the computer stop the meters on its turns.
class ThrowScreen {
  public:
    virtual ~ThrowScreen() = default;
    // Aiming: the score texts of the roll to come (the spin phase writes them every frame).
    virtual void ShowScores() = 0;
    // End of roll, after the count: the running score and the sheet's cell (ScoreCal, then
    // SetBoardScore).
    virtual void ScoreRoll() = 0;
    // End of roll: the game-end test and, when the roll was the last, the game's bookkeeping.
    // True when the game is over (the controller then stands at FireCnt 4).
    virtual bool GameOver() = 0;
    // End of roll: the index moves to the next roll; true when a fresh rack must stand for it.
    virtual bool NextRound() = 0;
    // The touch closed the score board.
    virtual void CloseBoard() = 0;
    // Before each new ball: the ball colour of the player about to throw. A match moves its
    // turn in GameOver, which runs before the new ball, so the ball takes the colour of the
    // player whose turn comes next.
    virtual void BeforeBall() {}
    // A touch on the lane may start a throw step now (not on the computer's turn). A touch
    // still closes an open score board either way.
    virtual bool TouchThrows() const { return true; }
    // The restart button belongs to whoever throws now (the computer never restarts).
    virtual bool ShowsRestart() const { return true; }
    // The frame banner's colour for the player about to throw.
    virtual host::Color BannerColor() const { return kFrameBannerColor; }
    // After the work of an aiming phase (spin, direction, power), once the meter has moved:
    // where the computer stops the meter on its turns.
    virtual void AfterAimingPhase() {}
};

}  // namespace vellary::lane
