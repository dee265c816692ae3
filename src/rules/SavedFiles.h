#pragma once

#include <array>
#include <string>
#include <string_view>

#include "rules/SavedState.h"

// The game's saved-state files, in one place. Each entry is the file's name, its value form and
// its default: the value it is created with (game-state and score-sheet files) or read as when
// it is missing (lifetime records, which only their writers create).
//
// Damaged files: a file that exists but does not hold a value of its form reads as its default
// here, the same value a missing file gives. An integer is read as the standard decimal parse
// reads it (white space around it, a sign and leading zeros are fine: "5\n", "+5" and "007" are
// 5 and 7); empty text, garbage, "1.5" or a value beyond the 32-bit range is damaged, and so is a
// mark other than "X", "/", "0"-"9" or empty. The defaults:
//   - game-state files: 0 (false for the flags), so a damaged "/Initial.txt" or
//     "/GameRound.txt" means there is no game to continue;
//   - score-sheet cells: empty (the cell not yet played);
//   - lifetime records: 0, and 1 for "/GameCnt.txt" (no finished game yet), which is also what
//     a count of 0 or below reads as, so the average never divides by zero;
//   - pin files: 1, the pin standing, so a damaged rack never hides a pin that was up.
namespace vellary::rules::saved {

// Single-player game state, written when the screen is left through its leave button.
// "/Initial.txt" is written "1" (a game was left in progress) or "0"; the continue test reads it
// as an integer and asks for a value other than 0, so it is an integer file, not a flag.
inline const SavedFile kInitial{"/Initial.txt", ValueForm::Integer, "0"};
// Markers: the leave button has been used at least once. Only their existence counts.
inline const SavedFile kInitial2{"/Initial2.txt", ValueForm::Integer, "0"};
inline const SavedFile kInitial3{"/Initial3.txt", ValueForm::Integer, "0"};
inline const SavedFile kBackCnt{"/BackCnt.txt", ValueForm::Integer, "0"};
inline const SavedFile kGameRound{"/GameRound.txt", ValueForm::Integer, "0"};
inline const SavedFile kFallCntBefore{"/FallCntBefore.txt", ValueForm::Integer, "0"};
inline const SavedFile kCurrentScore{"/CurrentScore.txt", ValueForm::Integer, "0"};
inline const SavedFile kStrike{"/Strike.txt", ValueForm::Integer, "0"};
inline const SavedFile kSpare{"/Spare.txt", ValueForm::Integer, "0"};
inline const SavedFile kStrikeBefore{"/StrikeBefore.txt", ValueForm::Flag, "0"};
inline const SavedFile kStrikeBefore2{"/StrikeBefore2.txt", ValueForm::Flag, "0"};
inline const SavedFile kSpareBefore{"/SpareBefore.txt", ValueForm::Flag, "0"};

// Lifetime records, shared by the screens; readers never create them.
inline const SavedFile kAvScore{"/AvScore.txt", ValueForm::Integer, "0"};
// Finished single-player games plus one: never below 1, a count of 0 or below is damaged.
inline const SavedFile kGameCnt{"/GameCnt.txt", ValueForm::Integer, "1", 1};
inline const SavedFile kTotScore{"/TotScore.txt", ValueForm::Integer, "0"};
inline const SavedFile kBestScore{"/BestScore.txt", ValueForm::Integer, "0"};
inline const SavedFile kTotStrike{"/TotStrike.txt", ValueForm::Integer, "0"};
inline const SavedFile kTotSpare{"/TotSpare.txt", ValueForm::Integer, "0"};
// Matches won against the computer, and by it.
inline const SavedFile kYouWin{"/A_YouWinPath.txt", ValueForm::Integer, "0"};
inline const SavedFile kAIWin{"/A_AIWinPath.txt", ValueForm::Integer, "0"};

// The settings' two switches, one file each: "1" on, "0" off; missing or damaged, on.
inline const SavedFile kSoundOn{"/SoundOn.txt", ValueForm::Flag, "1"};
inline const SavedFile kMusicOn{"/MusicOn.txt", ValueForm::Flag, "1"};
// The quick rolls switch: "1" on; missing or damaged, off, so the roll keeps its whole clock.
inline const SavedFile kQuickRolls{"/QuickRolls.txt", ValueForm::Flag, "0"};
// The follow the ball switch: "1" on; missing or damaged, off, so the camera waits at home.
inline const SavedFile kFollowBall{"/FollowBall.txt", ValueForm::Flag, "0"};

// The game's own history of finished single-player games (rules/RecentScores.h): the final
// scores of the last 20, oldest first. Missing until the first finished game's records are
// written; the records reset empties it.
inline const SavedFile kRecentScores{"/RecentScores.txt", ValueForm::Scores, ""};

// Every named single-player game-state file, in the order a finished game's leave writes "0".
inline constexpr std::array<const SavedFile*, 12> kSinglePlayStateFiles = {
    &kInitial,      &kInitial2, &kInitial3, &kBackCnt,      &kGameRound,     &kFallCntBefore,
    &kCurrentScore, &kStrike,   &kSpare,    &kStrikeBefore, &kStrikeBefore2, &kSpareBefore};

// The nine game values, in the order a continued game reads them back.
inline constexpr std::array<const SavedFile*, 9> kContinueReadOrder = {
    &kBackCnt, &kGameRound,    &kFallCntBefore, &kCurrentScore, &kStrike,
    &kSpare,   &kStrikeBefore, &kStrikeBefore2, &kSpareBefore};

// The order in which the single-player screen writes its six records.
inline constexpr std::array<const SavedFile*, 6> kSinglePlayRecordsWriteOrder = {
    &kTotScore, &kAvScore, &kGameCnt, &kBestScore, &kTotStrike, &kTotSpare};

// The records reset's order. It writes each record's default ("1" for "/GameCnt.txt", "0" for
// the rest).
inline constexpr std::array<const SavedFile*, 8> kRecordsResetOrder = {
    &kAvScore, &kGameCnt, &kBestScore, &kTotStrike, &kTotSpare, &kTotScore, &kYouWin, &kAIWin};

// Score-sheet cells: k = 0-19 belong to roll index k, 20 is the tenth frame's third cell.
inline constexpr int kScoreCells = 21;
inline constexpr std::string_view kScorePrefix = "/Score";
// The two-player sheets use the same cells under their own prefixes.
inline constexpr std::string_view kAIScorePrefix1 = "/A1_Score";
inline constexpr std::string_view kAIScorePrefix2 = "/A2_Score";
inline constexpr std::string_view kDualScorePrefix1 = "/D1_Score";
inline constexpr std::string_view kDualScorePrefix2 = "/D2_Score";

// Pin files: one per rack spot, "1" standing and "0" down after the last roll.
inline constexpr int kPins = 10;
inline constexpr std::string_view kPinPrefix = "/Pin";         // single player
inline constexpr std::string_view kAIPinPrefix = "/A_Pin";     // against the computer
inline constexpr std::string_view kDualPinPrefix = "/D_Pin";   // two players
inline constexpr std::string_view kPartyPinPrefix = "/P_Pin";  // a party of three or four

// prefix + k + ".txt", k in decimal without leading zeros: score-sheet cell k, a mark that is
// empty until the cell is played.
SavedFile ScoreCellFile(int k, std::string_view prefix = kScorePrefix);

// prefix + k + ".txt": pin k's flag. A missing or damaged file reads as "1", the pin standing.
// The rack treats a pin as down only when its file holds 0, so it reads these with ReadInt.
SavedFile PinFile(int k, std::string_view prefix = kPinPrefix);

// A sheet's leaves, one line a cell, beside its cells: "/Score" gives "/Leaves.txt", "/A1_Score"
// "/A1_Leaves.txt".
SavedFile LeavesFile(std::string_view cellPrefix);

}  // namespace vellary::rules::saved
