#include "rules/Game.h"

namespace vellary::rules {

void Game::Continue(const SavedGame& saved, const ScoreSheet& sheet) {
    New();
    Sheet = sheet;
    BackCnt = saved.BackCnt;
    Standing = saved.pins;
}

int Game::Score(const RollCount& count) {
    const std::int32_t g = GameRound();
    Counted(Sheet, count);
    return Sheet.CellOf(g);
}

SavedGame Game::Saved() const {
    SavedGame g;
    g.BackCnt = BackCnt;
    g.GameRound = GameRound();
    g.FallCntBefore = FallCntBefore();
    g.score = Record();
    g.pins = Standing;
    return g;
}

}  // namespace vellary::rules
