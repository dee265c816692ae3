#include "rules/SinglePlaySaves.h"

#include "rules/SavedFiles.h"

namespace vellary::rules {

namespace {

constexpr int kMostRestarts = 2;
constexpr int kTenthFirstRoll = 18;
constexpr int kLastCell = 20;

void PinsStanding(SavedBatch& batch) {
    for (int k = 0; k < saved::kPins; ++k)
        batch.Text(saved::PinFile(k), "1");
}

// The board cell of roll g: as the roll index in frames 1-9 and the tenth frame's first two
// balls, the first bonus ball in "10-2" after a strike in "10-1" and in "10-3" after a spare,
// the second bonus ball in "10-3".
int CellOfRoll(int g, bool tenthOpenedWithStrike) {
    if (g < 20) return g;
    if (g == 20) return tenthOpenedWithStrike ? 19 : kLastCell;
    return kLastCell;
}

}  // namespace

bool CreateScoreSheetFiles(SavedState& state) {
    bool ok = true;
    for (int k = 0; k < saved::kScoreCells; ++k)
        ok = state.CreateIfMissing(saved::ScoreCellFile(k)) && ok;
    return ok;
}

std::optional<std::int32_t> OpenGameStateFiles(SavedState& state) {
    std::optional<std::int32_t> backCnt;
    if (state.Exists(saved::kBackCnt)) {
        backCnt = state.ReadInt(saved::kBackCnt);
    } else {
        state.CreateIfMissing(saved::kBackCnt);
    }
    for (const SavedFile* file : saved::kContinueReadOrder) {
        if (file != &saved::kBackCnt) state.CreateIfMissing(*file);
    }
    return backCnt;
}

SinglePlayOpening ChooseSinglePlayOpening(const SavedState& state) {
    if (!state.Exists(saved::kInitial)) return SinglePlayOpening::Tutorial;
    const bool saved = state.ReadInt(saved::kInitial) != 0 &&
                       state.ReadInt(saved::kGameRound) != 0 && state.Exists(saved::kInitial2) &&
                       state.Exists(saved::kInitial3);
    if (saved && SavedGameReachable(state, ReadSavedGame(state))) {
        return SinglePlayOpening::OfferContinue;
    }
    return SinglePlayOpening::NewGame;
}

SavedGame ReadSavedGame(const SavedState& state) {
    SavedGame g;
    g.BackCnt = state.ReadInt(saved::kBackCnt);
    g.GameRound = state.ReadInt(saved::kGameRound);
    g.FallCntBefore = state.ReadInt(saved::kFallCntBefore);
    g.score.CurrentScore = state.ReadInt(saved::kCurrentScore);
    g.score.Strike = state.ReadInt(saved::kStrike);
    g.score.Spare = state.ReadInt(saved::kSpare);
    g.score.StrikeBefore = state.ReadFlag(saved::kStrikeBefore);
    g.score.StrikeBefore2 = state.ReadFlag(saved::kStrikeBefore2);
    g.score.SpareBefore = state.ReadFlag(saved::kSpareBefore);
    return g;
}

bool SavedGameReachable(const SavedState& state, const SavedGame& game) {
    if (!SavedGameInRange(game.score, game.GameRound, game.FallCntBefore)) return false;
    if (game.BackCnt < 0 || game.BackCnt > kMostRestarts) return false;
    if (game.GameRound % 2 == 0) return true;
    int down = 0;
    for (int k = 0; k < saved::kPins; ++k) {
        if (state.ReadInt(saved::PinFile(k)) == 0) ++down;
    }
    return down == game.FallCntBefore;
}

LifetimeRecords OpenNewGame(SavedState& state) {
    CreateScoreSheetFiles(state);
    return ReadLifetimeRecords(state);
}

ContinuedGame ReadContinuedGame(const SavedState& state) {
    ContinuedGame c;
    c.game = ReadSavedGame(state);
    // Walk the rolls already played, each to the cell the board wrote it in; a strike on a
    // frame's first ball skips the frame's second roll.
    bool tenthStrike = false;
    int g = 0;
    while (g < c.game.GameRound && g <= 22) {
        const int cell = CellOfRoll(g, tenthStrike);
        std::string mark = state.ReadMark(saved::ScoreCellFile(cell));
        const bool strike = g % 2 == 0 && mark == "X";
        if (g == kTenthFirstRoll) tenthStrike = strike;
        c.marks[cell] = std::move(mark);
        g += strike ? 2 : 1;
    }
    return c;
}

bool WithdrawSavedGame(SavedState& state) {
    if (!state.Exists(saved::kInitial) || state.ReadInt(saved::kInitial) == 0) return true;
    return state.WriteText(saved::kInitial, "0");
}

SavedBatch FinishedGameBatch() {
    SavedBatch batch;
    for (const SavedFile* file : saved::kSinglePlayStateFiles)
        batch.Text(*file, "0");
    PinsStanding(batch);
    return batch;
}

SavedBatch GameInProgressBatch(const SavedGame& game) {
    SavedBatch batch;
    batch.Text(saved::kInitial, "1").Text(saved::kInitial2, "0").Text(saved::kInitial3, "0");
    batch.Int(saved::kBackCnt, game.BackCnt)
        .Int(saved::kGameRound, game.GameRound)
        .Int(saved::kFallCntBefore, game.FallCntBefore)
        .Int(saved::kCurrentScore, game.score.CurrentScore)
        .Int(saved::kStrike, game.score.Strike)
        .Int(saved::kSpare, game.score.Spare)
        .Flag(saved::kStrikeBefore, game.score.StrikeBefore)
        .Flag(saved::kStrikeBefore2, game.score.StrikeBefore2)
        .Flag(saved::kSpareBefore, game.score.SpareBefore);
    if (game.GameRound % 2 == 0) PinsStanding(batch);
    return batch;
}

bool SaveFinishedGame(SavedState& state) {
    return WriteTogether(state, FinishedGameBatch());
}

bool SaveGameInProgress(SavedState& state, const SavedGame& game) {
    return WriteTogether(state, GameInProgressBatch(game));
}

bool SaveOnLeave(SavedState& state, const LifetimeRecords& records, bool ResultChk,
                 const SavedGame& game) {
    const std::optional<std::int32_t> finished =
        ResultChk ? std::optional<std::int32_t>(game.score.CurrentScore) : std::nullopt;
    SavedBatch batch = LifetimeRecordsBatch(state, records, finished);
    batch.Append(ResultChk ? FinishedGameBatch() : GameInProgressBatch(game));
    return WriteTogether(state, batch);
}

}  // namespace vellary::rules
