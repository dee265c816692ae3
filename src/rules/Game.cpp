/*
 * Carries one game through its rolls: each count updates the roll state before the running score,
 * and saving copies out the same fields that continuing puts back.
 */
#include "rules/Game.h"

namespace vellary::rules {

void Game::Continue(const SavedGame& saved) {
    rolls = {};
    rolls.BackCnt = saved.BackCnt;
    rolls.GameRound = saved.GameRound;
    rolls.FallCntBefore = saved.FallCntBefore;
    Record = saved.score;
}

void Game::Score(std::int32_t fell) {
    rolls.Count(fell);
    // ScoreCal is not given fell, so Count must run first.
    ScoreCal(Record, rolls.GameRound, rolls.FallCnt, rolls.FallCntBefore);
}

bool Game::Over() const {
    return GameOverChk(Record, rolls.GameRound, rolls.FallCnt);
}

SavedGame Game::Saved() const {
    SavedGame g;
    g.BackCnt = rolls.BackCnt;
    g.GameRound = rolls.GameRound;
    g.FallCntBefore = rolls.FallCntBefore;
    g.score = Record;
    return g;
}

}  // namespace vellary::rules
