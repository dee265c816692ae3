#pragma once

#include <cstdint>
#include <optional>

#include "rules/PlayerScore.h"
#include "rules/SaveJournal.h"
#include "rules/SavedState.h"

namespace vellary::rules {

// The single-player lifetime records, as the single-player screen holds them in memory. A
// default-constructed value is the records of a fresh install: every file missing.
struct LifetimeRecords {
    // TotScore / GameCnt in integer division, as of the last finished game ("/AvScore.txt").
    std::int32_t AverageScore = 0;
    // Finished games plus one: the records screen shows GameCnt - 1 games.
    std::int32_t GameCnt = 1;
    std::int32_t TotScore = 0;
    std::int32_t BestScore = 0;
    std::int32_t TotStrike = 0;
    std::int32_t TotSpare = 0;
};

// Reads the six records with their defaults (a missing or damaged file gives its default);
// creates nothing. The screen does this when it opens and at every new or continued game.
LifetimeRecords ReadLifetimeRecords(const SavedState& state);

// The game-end bookkeeping, in memory only, when GameOverChk says the roll just scored was the
// game's last: GameCnt += 1; BestScore = CurrentScore when it is higher; TotScore +=
// CurrentScore; AverageScore = TotScore / GameCnt with both as just updated (truncating toward
// zero, so after one game of 150 from fresh records the average is 75); TotStrike += Strike;
// TotSpare += Spare. The sums stop at the 32-bit limits rather than wrapping, and a GameCnt that
// is not positive gives an average of 0 rather than a division by zero (only records edited by
// hand get there).
void RecordFinishedGame(LifetimeRecords& records, const PlayerScore& game);

// The average the player reads on the result panel and the records screen: the total over the
// finished games (GameCnt - 1), to the nearest pin, 0 before the first game. "/AvScore.txt"
// keeps its own figure, the total over the finished games plus one, which sets the meters' speed,
// the computer's level and the stars; this one is only shown, so one game of 111 reads 111.
std::int32_t MeanOfFinishedGames(std::int32_t TotScore, std::int32_t GameCnt);

// YesBtnClk and NoBtnClk: the six records in their order ("/TotScore.txt", "/AvScore.txt",
// "/GameCnt.txt", "/BestScore.txt", "/TotStrike.txt", "/TotSpare.txt"). finishedScore is the
// final score of a game whose result panel is up (ResultChk): it goes into the recent-games
// history after the six records, once per finished game, since the panel leads only to a new
// game or to the menu. Give nothing while a game is in progress.
SavedBatch LifetimeRecordsBatch(const SavedState& state, const LifetimeRecords& records,
                                std::optional<std::int32_t> finishedScore = std::nullopt);
// The batch above written together (rules/SaveJournal.h): a kill never leaves the game count,
// the totals and the history disagreeing. True when every write succeeded.
bool WriteLifetimeRecords(SavedState& state, const LifetimeRecords& records,
                          std::optional<std::int32_t> finishedScore = std::nullopt);

// The records screen's reset: writes each record's default in the reset's order
// ("/AvScore.txt" "0", "/GameCnt.txt" "1", "/BestScore.txt", "/TotStrike.txt",
// "/TotSpare.txt", "/TotScore.txt", "/A_YouWinPath.txt", "/A_AIWinPath.txt" "0"), then empties
// the recent-games history, the roll history and the practice log, all together. True when every
// write succeeded.
bool ResetRecords(SavedState& state);

}  // namespace vellary::rules
