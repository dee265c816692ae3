#pragma once

#include <cstdint>

namespace vellary::rules {

// One player's running score. The score is a running total: each roll's pins are added when the
// roll is made, once for the roll itself and once more for every strike or spare bonus it pays.
// The three flags carry the bonuses that earlier rolls are still owed. A default-constructed
// record is the record of a new game.
struct PlayerScore {
    std::int32_t CurrentScore = 0;
    // Strikes this game, bonus-roll strikes included.
    std::int32_t Strike = 0;
    // Spares this game, a spare made with the two bonus rolls included.
    std::int32_t Spare = 0;
    // A strike's bonus is owed: the next roll pays it, and when that roll opens a frame without a
    // strike, the frame's second roll pays it too.
    bool StrikeBefore = false;
    // Two strikes in a row are pending: the next first roll pays a bonus to both.
    bool StrikeBefore2 = false;
    // A spare's bonus is owed by the next first roll.
    bool SpareBefore = false;

    bool operator==(const PlayerScore&) const = default;
};

// Roll index GameRound: 0-17 frames 1-9 (even: first roll, odd: second), 18 and 19 the tenth
// frame, 20-22 bonus rolls. FallCnt: pins down on the current rack after the roll (0-10; on an
// odd index the frame's first-roll pins are included). FallCntBefore: pins down after the frame's
// first roll (read on odd indexes only).

// Adds the roll just made (GameRound not yet advanced) to the record.
void ScoreCal(PlayerScore& s, int GameRound, int FallCnt, int FallCntBefore);

// Called after ScoreCal with the same roll: true when that roll was the game's last.
bool GameOverChk(const PlayerScore& s, int GameRound, int FallCnt);

// Moves GameRound to the next roll and sets FallCntBefore for it. True when a fresh rack of ten
// pins must be set up before the next roll. Runs after every roll, the last one included; the
// index then passes the last scored value, which is harmless once the game is over.
bool NextRound(int& GameRound, int& FallCntBefore, int FallCnt);

// True when a saved game (the record, the index of its next roll and FallCntBefore) could have
// come from play: GameRound 0-22, FallCntBefore 0-9 on an odd index and 0 on an even one,
// CurrentScore 0-300, Strike 0-12, Spare 0-10, and the flags in a combination the rules make. A
// game read back from edited or damaged files that fails this is not offered for continuation,
// so the running score can never run past its range.
bool SavedGameInRange(const PlayerScore& s, int GameRound, int FallCntBefore);

}  // namespace vellary::rules
