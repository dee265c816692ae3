#pragma once

#include "host/Types.h"
#include "lane/LaneDef.h"
#include "lane/PlayerLooks.h"
#include "lane/RollResult.h"
#include "rules/RollState.h"

namespace vellary::lane {

// What a play screen decides in its throws; the throw itself is the same everywhere. The
// single-player game scores one record; the matches score the player whose turn it is, show
// two sheets and let the computer stop the meters on its turns.
class ThrowCallbacks {
  public:
    virtual ~ThrowCallbacks() = default;
    // The game the throws are for (a rules::Game or rules::Match): the index the banners and
    // the comment read from its sheet, the restarts the restart button counts.
    virtual rules::RollState& Rolls() = 0;
    // End of roll, after the count: the game scores the ball, the sheet and the files show it,
    // and the game says whether it is over and which rack the next ball faces (a match has
    // moved its turn by then, so the new ball takes the next player's colour).
    virtual RollOutcome ScoreRoll(const RollResult& roll) = 0;
    // The touch closed the score board.
    virtual void CloseBoard() = 0;
    // The colour of the next ball: the player about to throw.
    virtual host::Color BallColor() const { return kFirstPlayerBall; }
    // A person throws now: a touch on the lane may start a throw step and the restart button
    // is theirs (not on the computer's turn, which never restarts). A touch still closes an
    // open score board either way.
    virtual bool PlayerThrows() const { return true; }
    // The frame banner's colour for the player about to throw.
    virtual host::Color BannerColor() const { return kFrameBannerColor; }
    // After the work of an aiming phase (spin, direction, power), once the meter has moved:
    // where the computer stops the meter on its turns.
    virtual void AfterAimingPhase() {}
    // The aiming stands still this frame: the meters do not move and nobody throws (the
    // computer's turn while the leave panel is up). A ball already rolling is not held.
    virtual bool AimingHolds() const { return false; }
    // The top bar's frame label names another game than the one on the lane (the saved game
    // behind the continue prompt): the spin phase leaves the label alone.
    virtual bool TopBarHeld() const { return false; }
    // A strike or a spare gets its celebration (the fallen pins lit in gold while the comment
    // shows); off with the sound.
    virtual bool Celebrates() const { return false; }
    // A touch may end a roll whose pins have settled and whose comment has shown, instead of
    // its 8 s clock (the Quick rolls setting); the count is the one the clock would give.
    virtual bool QuickRolls() const { return false; }
    // The camera rides behind the ball from the release into the pins, then dollies on as
    // always (the Follow the ball setting).
    virtual bool FollowsBall() const { return false; }
};

}  // namespace vellary::lane
