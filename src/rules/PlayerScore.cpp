#include "rules/PlayerScore.h"

namespace vellary::rules {

namespace {

constexpr int kAllPins = 10;

// A first roll of frames 2-10: pays what the earlier frames are owed.
void ScoreFirstRoll(PlayerScore& s, int fallCnt) {
    const bool strike = fallCnt == kAllPins;
    if (s.StrikeBefore) {
        // After a strike: these pins count three times when the frame before it was a strike
        // too (both strikes take them as a bonus), twice otherwise. The strike flag stays set:
        // a strike's second bonus roll is still to come (this frame's second roll, or the next
        // first roll).
        s.CurrentScore += (s.StrikeBefore2 ? 3 : 2) * fallCnt;
        s.StrikeBefore2 = strike;
        if (strike) s.Strike += 1;
        return;
    }
    if (s.SpareBefore) {
        // After a spare: these pins are its one bonus roll, so they count twice.
        s.CurrentScore += 2 * fallCnt;
        s.SpareBefore = false;
    } else {
        // After an open frame: nothing is owed, the pins count once.
        s.CurrentScore += fallCnt;
    }
    if (strike) {
        s.Strike += 1;
        s.StrikeBefore = true;
    }
}

// A second roll of frames 2-10: this roll's pins are fallCnt - fallCntBefore.
void ScoreSecondRoll(PlayerScore& s, int fallCnt, int fallCntBefore) {
    const int pins = fallCnt - fallCntBefore;
    if (s.StrikeBefore) {
        // The strike of the frame before takes these pins as its last bonus roll.
        s.CurrentScore += 2 * pins;
        s.StrikeBefore = false;
    } else {
        // No strike before: the pins count once.
        s.CurrentScore += pins;
    }
    if (fallCnt == kAllPins) {
        s.Spare += 1;
        s.SpareBefore = true;
    }
}

}  // namespace

void ScoreCal(PlayerScore& s, int GameRound, int FallCnt, int FallCntBefore) {
    const int g = GameRound;
    const bool even = g % 2 == 0;
    if (g == 0) {
        // The game's first roll: nothing can be owed yet.
        s.CurrentScore += FallCnt;
        if (FallCnt == kAllPins) {
            s.Strike += 1;
            s.StrikeBefore = true;
        }
    } else if (g == 1) {
        // The first frame's second roll: no strike can be owed (a strike skips index 1).
        s.CurrentScore += FallCnt - FallCntBefore;
        if (FallCnt == kAllPins) {
            s.Spare += 1;
            s.SpareBefore = true;
        }
    } else if (g <= 19) {
        if (even) {
            ScoreFirstRoll(s, FallCnt);
        } else {
            ScoreSecondRoll(s, FallCnt, FallCntBefore);
        }
    } else if (even) {
        // A bonus roll of the tenth frame at a full rack (index 20, or 22 after a strike at 20):
        // it counts only as the bonus it pays and sets or clears no flag. At 20 a run of two
        // strikes (frames 9 and 10) is paid twice.
        const bool twoStrikes = g == 20 && s.StrikeBefore && s.StrikeBefore2;
        s.CurrentScore += (twoStrikes ? 2 : 1) * FallCnt;
        if (FallCnt == kAllPins) s.Strike += 1;
    } else {
        // The tenth frame's second bonus roll, on the pins the first one left.
        s.CurrentScore += FallCnt - FallCntBefore;
        if (FallCnt == kAllPins) s.Spare += 1;
    }
}

bool GameOverChk(const PlayerScore& s, int GameRound, int FallCnt) {
    // The tenth frame ended open; or it was a spare, which earns one bonus roll; or the second
    // bonus roll was made. A strike at 18 keeps StrikeBefore set through index 20.
    if (GameRound == 19 && FallCnt != kAllPins) return true;
    if (GameRound == 20 && !s.StrikeBefore) return true;
    return GameRound >= 21;
}

bool NextRound(int& GameRound, int& FallCntBefore, int FallCnt) {
    // A strike on a first roll skips the frame's second roll.
    GameRound += (GameRound % 2 == 0 && FallCnt == kAllPins) ? 2 : 1;
    if (GameRound % 2 != 0) {
        // The pins already down stay down for the second roll.
        FallCntBefore = FallCnt;
        return false;
    }
    FallCntBefore = 0;
    return GameRound > 0;
}

bool SavedGameInRange(const PlayerScore& s, int GameRound, int FallCntBefore) {
    constexpr int kLastRoll = 22;
    constexpr int kPerfectGame = 300;
    constexpr int kMostStrikes = 12;
    // Nine spares in frames 1-9 and one more in the tenth frame or its bonus rolls.
    constexpr int kMostSpares = 10;
    if (GameRound < 0 || GameRound > kLastRoll) return false;
    const int mostBefore = GameRound % 2 == 0 ? 0 : kAllPins - 1;
    if (FallCntBefore < 0 || FallCntBefore > mostBefore) return false;
    if (s.CurrentScore < 0 || s.CurrentScore > kPerfectGame) return false;
    if (s.Strike < 0 || s.Strike > kMostStrikes) return false;
    if (s.Spare < 0 || s.Spare > kMostSpares) return false;
    if (s.StrikeBefore2 && !s.StrikeBefore) return false;
    return !(s.StrikeBefore && s.SpareBefore);
}

}  // namespace vellary::rules
