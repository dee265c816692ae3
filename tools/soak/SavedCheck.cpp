#include "SavedCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <numeric>
#include <optional>

#include "host/core/DiskFiles.h"
#include "rules/GameFiles.h"
#include "rules/History.h"
#include "rules/LifetimeRecords.h"
#include "rules/MatchSaves.h"
#include "rules/PlayerScore.h"
#include "rules/RecentScores.h"
#include "rules/SavedFiles.h"
#include "rules/SinglePlaySaves.h"

namespace vellary::soak {

namespace {

using rules::ValueForm;

// Every file the game writes, by bare name, with its form.
bool OfForm(const std::string& text, ValueForm form) {
    switch (form) {
        case ValueForm::Integer:
            // The number must also print back to the same text, so "007" is refused even if it
            // parses as 7.
            return rules::ParseSavedInt(text) &&
                   std::to_string(*rules::ParseSavedInt(text)) == text;
        case ValueForm::Flag:
            return text == "0" || text == "1";
        case ValueForm::Mark:
            return rules::IsSavedMark(text);
        case ValueForm::Scores: {
            std::size_t at = 0;
            while (at < text.size()) {
                const std::size_t end = text.find('\n', at);
                // Each score needs its own line end: "150\n90" fails because the last line is cut
                // short, while an empty file passes.
                if (end == std::string::npos) return false;
                const auto score = rules::ParseSavedInt(text.substr(at, end - at));
                if (!score || *score < 0 || *score > 300) return false;
                at = end + 1;
            }
            return true;
        }
        case ValueForm::Lines:
            // Each record's own reader parses it; the form asks only for whole lines.
            return text.empty() || text.back() == '\n';
    }
    // A form that matches none of the cases is refused.
    return false;
}

// A sheet's marks replayed through the game's own scoring, roll by roll along the game's path
// through the cells, up to the roll before stopAt (or to the first empty cell when stopAt is
// negative). Nothing when a mark the path needs is missing or cannot be a count there.
std::optional<rules::PlayerScore> Replay(const rules::ScoreMarks& marks, int stopAt) {
    rules::PlayerScore s;
    // g is the roll, before the pins already down in the frame, and fresh tells whether a full
    // rack stands.
    int g = 0, before = 0;
    bool tenthStrike = false, fresh = true;
    while (stopAt < 0 || g < stopAt) {
        // Rolls 0 to 19 use the cell of the same number. After a strike on roll 18, rolls 20 and
        // 21 read cells 19 and 20; without one, roll 20 reads cell 20.
        const int cell = g < 20 ? g : g == 20 ? (tenthStrike ? 19 : 20) : 20;
        const std::string& mark = marks[cell];
        if (mark.empty()) {
            if (stopAt < 0) break;
            return std::nullopt;
        }
        int fall = 0;
        if (mark == "X") {
            if (!fresh) return std::nullopt;
            fall = 10;
        } else if (mark == "/") {
            if (fresh) return std::nullopt;
            fall = 10;
        } else {
            // fall is the frame's total so far, not this roll's pins, which is why a spare is 10
            // as well. After 6 pins a mark of "3" gives 9, while "7" would give 13 and is refused.
            fall = (fresh ? 0 : before) + (mark[0] - '0');
            if (fall > 10) return std::nullopt;
        }
        if (g == 18) tenthStrike = mark == "X";
        // The roll is scored before the game-over check, so the last roll of a finished game still
        // counts.
        rules::ScoreCal(s, g, fall, before);
        if (rules::GameOverChk(s, g, fall)) break;
        fresh = rules::NextRound(g, before, fall);
        if (fresh) before = 0;
    }
    return s;
}

// The strike and spare counts must match too, so an equal total reached another way is still a
// mismatch.
bool SameScore(const rules::PlayerScore& a, const rules::PlayerScore& b) {
    return a.CurrentScore == b.CurrentScore && a.Strike == b.Strike && a.Spare == b.Spare;
}

std::string Shown(const rules::PlayerScore& s) {
    return std::to_string(s.CurrentScore) + " (" + std::to_string(s.Strike) + " strikes, " +
           std::to_string(s.Spare) + " spares)";
}

}  // namespace

std::vector<std::string> CheckFolder(const std::string& folder, const Tally& tally) {
    std::vector<std::string> faults;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        std::string text;
        if (const std::string why = host::ReadNamedFile(entry.path().string(), text);
            !why.empty()) {
            faults.push_back("cannot read " + why);
            continue;
        }
        // The game's own table of its files (rules/GameFiles.h), every set of every screen.
        const rules::SavedFile* file = rules::FindGameFile("/" + name);
        if (!file) {
            faults.push_back("a file the game does not write: " + name);
        } else if (!OfForm(text, file->form)) {
            faults.push_back(name + " holds \"" + text + "\", not a value of its form");
        }
    }

    host::DiskFiles files;
    rules::SavedState state(files, folder);
    const rules::LifetimeRecords r = rules::ReadLifetimeRecords(state);
    const std::vector<std::int32_t> history = rules::ReadRecentScores(state);
    const std::int32_t sum = std::accumulate(history.begin(), history.end(), 0);
    const int games = r.GameCnt - 1;
    const std::string records =
        "GameCnt " + std::to_string(r.GameCnt) + ", TotScore " + std::to_string(r.TotScore) +
        ", history of " + std::to_string(history.size()) + " summing to " + std::to_string(sum);
    if (r.AverageScore != r.TotScore / r.GameCnt)
        faults.push_back("AvScore " + std::to_string(r.AverageScore) +
                         " is not TotScore / GameCnt");
    if (games <= rules::kRecentGames
            ? (static_cast<int>(history.size()) != games || sum != r.TotScore)
            : (history.size() != rules::kRecentGames || sum > r.TotScore))
        faults.push_back("the records disagree: " + records);
    for (std::int32_t score : history)
        if (score > r.BestScore) faults.push_back("a history score above BestScore: " + records);
    // The roll history holds every finished single-player game the count does, while it has
    // dropped none.
    const rules::History rolls = rules::ReadHistory(state);
    const auto singles =
        std::count_if(rolls.games.begin(), rolls.games.end(),
                      [](const rules::HistoryGame& g) { return g.mode == "SinglePlay"; });
    if (rolls.damaged || rolls.unreadable)
        faults.push_back("the roll history cannot be read whole");
    else if (std::ssize(rolls.games) < rules::kHistoryGames && singles != games)
        faults.push_back("the roll history holds " + std::to_string(singles) +
                         " single-player games, the count " + std::to_string(games));
    if (tally.known) {
        const std::int32_t tallied = std::accumulate(tally.scores.begin(), tally.scores.end(), 0);
        std::vector<std::int32_t> last(
            tally.scores.end() -
                std::min<std::ptrdiff_t>(rules::kRecentGames, std::ssize(tally.scores)),
            tally.scores.end());
        if (games != std::ssize(tally.scores) || r.TotScore != tallied || history != last)
            faults.push_back("the records are not the games played: " + records + "; played " +
                             std::to_string(tally.scores.size()) + " summing to " +
                             std::to_string(tallied));
        // Every versus-computer match finished with a winner is in the win tally once.
        const rules::WinCounts w = rules::ReadWinCounts(state);
        if (w.YouWin + w.AIWin != tally.matches)
            faults.push_back("the win tally counts " + std::to_string(w.YouWin + w.AIWin) +
                             " matches (You " + std::to_string(w.YouWin) + ", Computer " +
                             std::to_string(w.AIWin) + "), " + std::to_string(tally.matches) +
                             " were finished");
    }

    // An offered game or match is whole: its sheet replays to its saved score.
    if (rules::ChooseSinglePlayOpening(state) == rules::SinglePlayOpening::OfferContinue) {
        const rules::ContinuedGame c = rules::ReadContinuedGame(state);
        const auto replayed = Replay(c.sheet.Marks(), c.game.GameRound);
        if (!replayed || !SameScore(*replayed, c.game.score))
            faults.push_back("the offered single game at roll " + std::to_string(c.game.GameRound) +
                             " scores " + Shown(c.game.score) + " but its sheet " +
                             (replayed ? "replays to " + Shown(*replayed) : "cannot be replayed"));
    }
    for (const rules::MatchFiles* set : {&rules::AIPlayFiles(), &rules::DualPlayFiles()}) {
        if (!rules::MatchOffered(state, *set)) continue;
        const rules::SavedMatch m = rules::ReadSavedMatch(state, *set);
        const rules::MatchSheets sheets = rules::ReadMatchSheets(state, *set);
        for (std::size_t p = 0; p < m.record.Players.size(); ++p) {
            const rules::PlayerScore& saved = m.record.Players[p];
            const auto replayed = Replay(sheets.sheets[p], -1);
            if (!replayed || !SameScore(*replayed, saved))
                faults.push_back(
                    "the offered match " + set->Initial.name + " has player " +
                    std::to_string(p + 1) + " at " + Shown(saved) + " but the sheet " +
                    (replayed ? "replays to " + Shown(*replayed) : "cannot be replayed"));
        }
    }
    return faults;
}

}  // namespace vellary::soak
