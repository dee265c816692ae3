#include "rules/RollState.h"

namespace vellary::rules {

std::int32_t RollState::FallCntBefore() const {
    const std::int32_t g = GameRound();
    return g % 2 != 0 ? OnTurn().PinsOf(g - 1).value_or(0) : 0;
}

std::int32_t RollState::DownSoFar(std::int32_t live) const {
    return live + FallCntBefore();
}

Leave RollState::NextRack() const {
    return GameRound() % 2 != 0 ? Standing : kFullRack;
}

void RollState::Counted(ScoreSheet& sheet, const RollCount& count) {
    sheet.Bowl(GameRound(), count.fell);
    Standing = count.standing;
    BackCnt = 0;
}

}  // namespace vellary::rules
