#include "rules/Match.h"

namespace vellary::rules {

namespace {

constexpr int kAllPins = 10;
// The tenth frame's first roll, and the index player 1's completed tenth frame is set back to
// so that the advance lands on 18 for player 2.
constexpr int kTenthFrame = 18;
constexpr int kHandOver = kTenthFrame - 1;

}  // namespace

void MatchScoreCal(MatchRecord& m, std::int32_t GameRound, std::int32_t FallCnt,
                   std::int32_t FallCntBefore) {
    ScoreCal(m.OnTurn(), GameRound, FallCnt, FallCntBefore);
}

MatchAdvance AdvanceMatch(MatchRecord& m, std::int32_t& GameRound, std::int32_t& FallCntBefore,
                          std::int32_t FallCnt) {
    MatchAdvance next;
    if (GameOverChk(m.OnTurn(), GameRound, FallCnt)) {
        if (m.PlayOrder == m.LastPlayer()) {
            next.over = true;
        } else {
            GameRound = kHandOver;
            m.RoundChk = true;
        }
    }
    GameRound += (GameRound % 2 == 0 && FallCnt == kAllPins) ? 2 : 1;
    if (GameRound % 2 == 0 && GameRound <= kTenthFrame) {
        if (m.PlayOrder < m.LastPlayer()) {
            ++m.PlayOrder;
            // The next player plays the frame the last one has just completed.
            if (!m.RoundChk) GameRound -= 2;
        } else {
            m.PlayOrder = 0;
        }
        FallCntBefore = 0;
    }
    if (GameRound % 2 != 0) {
        FallCntBefore = FallCnt;
    } else {
        // Also at the tenth frame's bonus roll 20 after a spare, so a match saved there reads
        // back as one that play reaches (nothing counts it on a fresh rack).
        FallCntBefore = 0;
        next.freshRack = true;
    }
    return next;
}

void Match::Score(std::int32_t fell) {
    rolls.Count(fell);
    MatchScoreCal(Record, rolls.GameRound, rolls.FallCnt, rolls.FallCntBefore);
}

MatchAdvance Match::Advance() {
    return AdvanceMatch(Record, rolls.GameRound, rolls.FallCntBefore, rolls.FallCnt);
}

const char* MatchOutcome(std::int32_t mine, std::int32_t theirs) {
    if (mine > theirs) return "Win";
    if (mine < theirs) return "Lose";
    return "Draw";
}

std::string MatchStars(std::int32_t Level) {
    std::string stars = "\u2605";
    for (std::int32_t i = 1; i < Level; ++i)
        stars += " \u2605";
    return stars;
}

}  // namespace vellary::rules
