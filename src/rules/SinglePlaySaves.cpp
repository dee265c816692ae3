#include "rules/SinglePlaySaves.h"

#include "rules/SavedFiles.h"

namespace vellary::rules {

namespace {

constexpr int kMostRestarts = 2;

void PinsStanding(SavedBatch& batch) {
    for (int k = 0; k < saved::kPins; ++k)
        batch.Text(saved::PinFile(k), "1");
}

}  // namespace

bool CreateScoreSheetFiles(SavedState& state) {
    bool ok = true;
    // The create call stands before "&& ok", so one failure does not keep the remaining cells from
    // being tried.
    for (int k = 0; k < saved::kScoreCells; ++k)
        ok = state.CreateIfMissing(saved::ScoreCellFile(k)) && ok;
    return ok;
}

// Returns the saved BackCnt only when its file was there beforehand. The existence test has to
// precede the creation: afterwards a new file's "0" looks the same as a saved 0.
std::optional<std::int32_t> OpenGameStateFiles(SavedState& state) {
    std::optional<std::int32_t> backCnt;
    if (state.Exists(saved::kBackCnt)) {
        backCnt = state.ReadInt(saved::kBackCnt);
    } else {
        state.CreateIfMissing(saved::kBackCnt);
    }
    for (const SavedFile* file : saved::kContinueReadOrder) {
        // Comparing addresses works because the table points at these same SavedFile objects.
        if (file != &saved::kBackCnt) state.CreateIfMissing(*file);
    }
    return backCnt;
}

SinglePlayOpening ChooseSinglePlayOpening(const SavedState& state) {
    return ChooseSinglePlayOpening(state, ReadSavedGame(state));
}

SinglePlayOpening ChooseSinglePlayOpening(const SavedState& state, const SavedGame& game) {
    if (!state.Present(saved::kInitial)) return SinglePlayOpening::Tutorial;
    // Whether a game was left to continue is not known: say so rather than start over it.
    if (state.Condition(saved::kInitial) == FileCondition::Damaged)
        return SinglePlayOpening::Damaged;
    const bool left = state.ReadInt(saved::kInitial) != 0 && state.Exists(saved::kInitial2) &&
                      state.Exists(saved::kInitial3);
    if (!left) return SinglePlayOpening::NewGame;
    for (const SavedFile* file : saved::kContinueReadOrder)
        if (state.Condition(*file) != FileCondition::Sound) return SinglePlayOpening::Damaged;
    // A game left before its first roll ended is never offered.
    if (game.GameRound == 0) return SinglePlayOpening::NewGame;
    if (SavedGameReachable(game) && SheetCarries(ReadContinuedSheet(state, game.GameRound), game)) {
        return SinglePlayOpening::OfferContinue;
    }
    return SinglePlayOpening::Damaged;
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
    g.pins = ReadPinFiles(state, saved::kPinPrefix);
    return g;
}

bool SavedGameReachable(const SavedGame& game) {
    if (!SavedGameInRange(game.score, game.GameRound, game.FallCntBefore)) return false;
    if (game.BackCnt < 0 || game.BackCnt > kMostRestarts) return false;
    // On an even roll the pins are not compared. On an odd one the pins down must equal the first
    // ball's count: with 7 of 10 standing, FallCntBefore has to be 3.
    if (game.GameRound % 2 == 0) return true;
    return kRackPins - PinsStanding(game.pins) == game.FallCntBefore;
}

bool SheetCarries(const ScoreSheet& sheet, const SavedGame& game) {
    const std::int32_t g = sheet.NextRound();
    const std::int32_t before = g % 2 != 0 ? sheet.PinsOf(g - 1).value_or(0) : 0;
    return g == game.GameRound && before == game.FallCntBefore && sheet.Score() == game.score &&
           !sheet.Over();
}

LifetimeRecords OpenNewGame(SavedState& state) {
    CreateScoreSheetFiles(state);
    return ReadLifetimeRecords(state);
}

ContinuedGame ReadContinuedGame(const SavedState& state) {
    ContinuedGame c;
    c.game = ReadSavedGame(state);
    c.sheet = ReadContinuedSheet(state, c.game.GameRound);
    return c;
}

ScoreSheet ReadContinuedSheet(const SavedState& state, std::int32_t GameRound) {
    // Cell files are opened only as the path reaches them, so a strike's unused second cell is
    // never read.
    return ScoreSheet::ReadMarks(
        [&state](int cell) { return state.ReadMark(saved::ScoreCellFile(cell)); }, GameRound);
}

bool WithdrawSavedGame(SavedState& state) {
    // A missing file is left missing, since its absence is what selects the tutorial; writing "0"
    // here would turn that into a new game.
    if (!state.Exists(saved::kInitial) || state.ReadInt(saved::kInitial) == 0) return true;
    return state.WriteText(saved::kInitial, "0");
}

SavedBatch FinishedGameBatch() {
    SavedBatch batch;
    // This includes kInitial, and its "0" is what stops the next opening from offering the
    // finished game.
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
    // An even roll starts on a full rack, so the pins are reset. On an odd roll this batch holds
    // no pin files, so those on disk must match FallCntBefore or SavedGameReachable refuses the
    // game.
    if (game.GameRound % 2 == 0) PinsStanding(batch);
    return batch;
}

bool SaveFinishedGame(SavedState& state) {
    return WriteTogether(state, FinishedGameBatch());
}

bool SaveGameInProgress(SavedState& state, const SavedGame& game) {
    return WriteTogether(state, GameInProgressBatch(game));
}

SavedBatch LeaveBatch(const SavedState& state, const LifetimeRecords& records, bool ResultChk,
                      const SavedGame& game, const SavedBatch& alongside) {
    const std::optional<std::int32_t> finished =
        ResultChk ? std::optional<std::int32_t>(game.score.CurrentScore) : std::nullopt;
    SavedBatch batch = LifetimeRecordsBatch(state, records, finished);
    batch.Append(alongside);
    batch.Append(ResultChk ? FinishedGameBatch() : GameInProgressBatch(game));
    return batch;
}

SaveOutcome SaveOnLeave(SavedState& state, const LifetimeRecords& records, bool ResultChk,
                        const SavedGame& game, const SavedBatch& alongside) {
    return SaveTogether(state, LeaveBatch(state, records, ResultChk, game, alongside));
}

}  // namespace vellary::rules
