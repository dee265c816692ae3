#include "rules/RecordsRepair.h"

#include <algorithm>
#include <numeric>

#include "rules/GameFiles.h"
#include "rules/History.h"
#include "rules/LifetimeRecords.h"
#include "rules/RecentScores.h"
#include "rules/SavedFiles.h"
#include "rules/ScoreSheet.h"

namespace vellary::rules {

namespace {

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A name beside the file that nothing has: NAME.damaged, else NAME.damaged2, ...
std::string FreeName(const SavedState& state, const std::string& name) {
    for (int n = 1;; ++n) {
        std::string candidate = name + ".damaged" + (n == 1 ? "" : std::to_string(n));
        if (!state.Present(SavedFile{candidate, ValueForm::Lines, ""})) return candidate;
    }
}

}  // namespace

std::string SetAside(SavedState& state, const SavedFile& file) {
    const std::string aside = FreeName(state, file.name);
    return state.Rename(file, aside) ? aside : std::string();
}

PlayerScore ScoreOfRolls(const std::vector<std::int32_t>& rolls) {
    ScoreSheet sheet;
    for (const std::int32_t pins : rolls)
        sheet.Bowl(sheet.NextRound(), pins);
    return sheet.Score();
}

RepairedRecords RepairRecords(SavedState& state) {
    RepairedRecords out;
    const std::vector<std::string> unread = UnreadRecords(state);
    if (unread.empty()) return out;
    // The games a damaged history still holds are read before it is set aside.
    const History history = ReadHistory(state);
    const bool historyWhole = !Has(unread, kHistoryFile.name);

    std::vector<std::int32_t> scores;
    LifetimeRecords rebuilt;
    for (const HistoryGame& game : history.games) {
        if (game.mode != "SinglePlay") continue;
        scores.push_back(game.score);
        const PlayerScore s = ScoreOfRolls(game.rolls);
        rebuilt.TotStrike += s.Strike;
        rebuilt.TotSpare += s.Spare;
    }
    rebuilt.GameCnt = static_cast<std::int32_t>(scores.size()) + 1;
    rebuilt.TotScore = std::accumulate(scores.begin(), scores.end(), 0);
    rebuilt.BestScore = scores.empty() ? 0 : *std::max_element(scores.begin(), scores.end());
    rebuilt.AverageScore = rebuilt.TotScore / rebuilt.GameCnt;

    // The history holds every game the records count when it is whole, has dropped none of
    // its oldest, and the records that can be read count the same games.
    const LifetimeRecords now = ReadLifetimeRecords(state);
    auto agrees = [&](const SavedFile& file, std::int32_t mine, std::int32_t theirs) {
        return Has(unread, file.name) || !state.Exists(file) || mine == theirs;
    };
    const bool holds = historyWhole && history.games.size() < kHistoryGames &&
                       agrees(saved::kGameCnt, now.GameCnt, rebuilt.GameCnt) &&
                       agrees(saved::kTotScore, now.TotScore, rebuilt.TotScore) &&
                       agrees(saved::kBestScore, now.BestScore, rebuilt.BestScore) &&
                       agrees(saved::kTotStrike, now.TotStrike, rebuilt.TotStrike) &&
                       agrees(saved::kTotSpare, now.TotSpare, rebuilt.TotSpare);

    std::string recent;
    const std::size_t from = scores.size() > kRecentGames ? scores.size() - kRecentGames : 0;
    for (std::size_t i = from; i < scores.size(); ++i)
        recent += std::to_string(scores[i]) + "\n";
    std::string kept;
    for (const HistoryGame& game : history.games)
        kept += HistoryLine(game) + "\n";

    SavedBatch batch;
    const std::pair<const SavedFile*, std::string> fromHistory[] = {
        {&saved::kTotScore, std::to_string(rebuilt.TotScore)},
        {&saved::kAvScore, std::to_string(rebuilt.AverageScore)},
        {&saved::kGameCnt, std::to_string(rebuilt.GameCnt)},
        {&saved::kBestScore, std::to_string(rebuilt.BestScore)},
        {&saved::kTotStrike, std::to_string(rebuilt.TotStrike)},
        {&saved::kTotSpare, std::to_string(rebuilt.TotSpare)},
        {&saved::kRecentScores, recent},
    };
    // Each is set aside as its new value is written, inside the one save: a kill leaves it
    // where it was or whole beside its new value.
    for (const std::string& name : unread) {
        const SavedFile* file = FindGameFile(name);
        if (!file) continue;
        bool done = false;
        for (const auto& [record, value] : fromHistory) {
            if (holds && record->name == name) {
                batch.Text(*record, value);
                out.rebuilt.push_back(name);
                done = true;
            }
        }
        if (done) continue;
        // The history keeps what it could read; any other record starts afresh.
        batch.Text(*file, name == kHistoryFile.name ? kept : file->defaultText);
        out.setAside.push_back(FreeName(state, name));
    }
    out.outcome = SaveOverDamaged(state, batch);
    return out;
}

}  // namespace vellary::rules
