#include "rules/LifetimeRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "rules/GameFiles.h"
#include "rules/History.h"
#include "rules/PracticeLog.h"
#include "rules/RecentScores.h"
#include "rules/RecordsRepair.h"
#include "rules/SavedFiles.h"

namespace vellary::rules {

namespace {

// A record edited by hand near the 32-bit limit stays at the limit instead of wrapping round to
// a negative total.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    // Two 32-bit values cannot overflow a 64-bit sum, so the clamp sees the true total: 2147483647
    // + 1 comes back as 2147483647.
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

LifetimeRecords ReadLifetimeRecords(const SavedState& state) {
    LifetimeRecords r;
    r.AverageScore = state.ReadInt(saved::kAvScore);
    r.GameCnt = state.ReadInt(saved::kGameCnt);
    r.TotScore = state.ReadInt(saved::kTotScore);
    r.BestScore = state.ReadInt(saved::kBestScore);
    r.TotStrike = state.ReadInt(saved::kTotStrike);
    r.TotSpare = state.ReadInt(saved::kTotSpare);
    return r;
}

void RecordFinishedGame(LifetimeRecords& records, const PlayerScore& game) {
    records.GameCnt = SaturatingAdd(records.GameCnt, 1);
    if (game.CurrentScore > records.BestScore) records.BestScore = game.CurrentScore;
    records.TotScore = SaturatingAdd(records.TotScore, game.CurrentScore);
    // Must follow the two updates above, since it divides the new values: a total of 150 with
    // GameCnt 2, then a game of 180, gives 330 / 3 = 110.
    records.AverageScore = records.GameCnt > 0 ? records.TotScore / records.GameCnt : 0;
    records.TotStrike = SaturatingAdd(records.TotStrike, game.Strike);
    records.TotSpare = SaturatingAdd(records.TotSpare, game.Spare);
}

std::int32_t MeanOfFinishedGames(std::int32_t TotScore, std::int32_t GameCnt) {
    // Widened before the subtraction, so even the lowest 32-bit count does not overflow.
    const std::int64_t games = std::int64_t{GameCnt} - 1;
    if (games <= 0) return 0;
    // Halves round away from zero: a total of 301 with GameCnt 3 is 150.5 and shows as 151.
    return static_cast<std::int32_t>(std::llround(static_cast<double>(TotScore) / games));
}

SavedBatch LifetimeRecordsBatch(const SavedState& state, const LifetimeRecords& records,
                                std::optional<std::int32_t> finishedScore) {
    // Values pair with kSinglePlayRecordsWriteOrder by position. The assert below catches a
    // difference in length but not a swapped pair, so change both lists together.
    const std::int32_t values[] = {records.TotScore,  records.AverageScore, records.GameCnt,
                                   records.BestScore, records.TotStrike,    records.TotSpare};
    static_assert(std::size(values) == saved::kSinglePlayRecordsWriteOrder.size());
    SavedBatch batch;
    for (std::size_t i = 0; i < std::size(values); ++i)
        batch.Int(*saved::kSinglePlayRecordsWriteOrder[i], values[i]);
    if (finishedScore) {
        // When RecentScoresWith gives nothing, the batch still carries the six records.
        if (const auto history = RecentScoresWith(state, *finishedScore))
            batch.Text(saved::kRecentScores, *history);
    }
    return batch;
}

bool WriteLifetimeRecords(SavedState& state, const LifetimeRecords& records,
                          std::optional<std::int32_t> finishedScore) {
    return WriteTogether(state, LifetimeRecordsBatch(state, records, finishedScore));
}

bool ResetRecords(SavedState& state) {
    // The player asked for every record to start afresh: one that cannot be read keeps its
    // bytes under another name rather than being written over.
    for (const std::string& name : UnreadRecords(state)) {
        if (const SavedFile* file = FindGameFile(name); !file || SetAside(state, *file).empty())
            return false;
    }
    // The practice log empties with them; one that cannot be read is set aside the same way.
    const PracticeLog practice = ReadPracticeLog(state);
    if ((practice.unreadable || practice.damaged > 0) && SetAside(state, kPracticeFile).empty())
        return false;
    SavedBatch batch;
    for (const SavedFile* file : saved::kRecordsResetOrder)
        batch.Text(*file, file->defaultText);
    batch.Text(saved::kRecentScores, "");
    batch.Text(kHistoryFile, "");
    batch.Text(kPracticeFile, "");
    return WriteTogether(state, batch);
}

}  // namespace vellary::rules
