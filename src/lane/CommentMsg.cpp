/*
 * Grades a frame's fallen pins by bands; GameRound's parity matters only at ten, so ten down gives
 * Strike on index 2, Spare on 3.
 */
#include "lane/CommentMsg.h"

namespace vellary::lane {

std::optional<Comment> CommentMsg(std::int32_t GameRound, std::int32_t FallCnt2) {
    if (FallCnt2 == 10) return GameRound % 2 == 0 ? Comment::Strike : Comment::Spare;
    if (FallCnt2 == 8 || FallCnt2 == 9) return Comment::Almost;
    if (FallCnt2 >= 5 && FallCnt2 <= 7) return Comment::Okay;
    if (FallCnt2 >= 1 && FallCnt2 <= 4) return Comment::Poor;
    if (FallCnt2 == 0) return Comment::Bad;
    return std::nullopt;
}

}  // namespace vellary::lane
