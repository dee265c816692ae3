#include "rules/RollState.h"

#include "rules/PlayerScore.h"

namespace vellary::rules {

std::int32_t RollState::Count(std::int32_t fell) {
    FallCnt = fell;
    if (FallCnt3) {
        FallCnt += *FallCnt3;
        FallCnt3.reset();
    } else if (GameRound % 2 != 0) {
        // The first ball's pins stand hidden: the count found them up.
        FallCnt += FallCntBefore;
    }
    BackCnt = 0;
    return FallCnt;
}

std::int32_t RollState::DownSoFar(std::int32_t live) const {
    return GameRound % 2 != 0 ? live + FallCntBefore : live;
}

bool RollState::NextRound() {
    return rules::NextRound(GameRound, FallCntBefore, FallCnt);
}

}  // namespace vellary::rules
