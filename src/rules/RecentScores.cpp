/*
 * Keeps the history as text, one decimal score a line, with nothing held in memory between calls.
 * Adding a score reads the file back through the tolerant parser, appends, trims and rebuilds the
 * whole text, so damaged lines disappear with the next successful write.
 */
#include "rules/RecentScores.h"

#include <string>
#include <string_view>

#include "rules/SavedFiles.h"

namespace vellary::rules {

namespace {

constexpr std::int32_t kPerfectGame = 300;

bool IsFinalScore(std::int32_t score) {
    return score >= 0 && score <= kPerfectGame;
}

}  // namespace

std::vector<std::int32_t> ReadRecentScores(const SavedState& state) {
    std::vector<std::int32_t> scores;
    const std::optional<std::string> text = state.ReadText(saved::kRecentScores);
    if (!text) return scores;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // A last line without a line end gives npos: the line is then all that remains, and rest
        // must be emptied here, because npos + 1 wraps to 0 and the loop would never finish.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const std::optional<std::int32_t> score = ParseSavedInt(line);
        if (score && IsFinalScore(*score)) scores.push_back(*score);
    }
    // A file edited to hold more than the history keeps shows only its newest games.
    if (scores.size() > kRecentGames) scores.erase(scores.begin(), scores.end() - kRecentGames);
    return scores;
}

std::optional<std::string> RecentScoresWith(const SavedState& state, std::int32_t score) {
    if (!IsFinalScore(score)) return std::nullopt;
    std::vector<std::int32_t> scores = ReadRecentScores(state);
    scores.push_back(score);
    // Twenty kept scores and the new one make 21, so one goes from the front.
    if (scores.size() > kRecentGames) scores.erase(scores.begin(), scores.end() - kRecentGames);
    std::string text;
    for (std::int32_t s : scores) {
        text += std::to_string(s);
        text += '\n';
    }
    return text;
}

bool AppendRecentScore(SavedState& state, std::int32_t score) {
    const std::optional<std::string> text = RecentScoresWith(state, score);
    return text && state.WriteText(saved::kRecentScores, *text);
}

bool ClearRecentScores(SavedState& state) {
    return state.WriteText(saved::kRecentScores, "");
}

}  // namespace vellary::rules
