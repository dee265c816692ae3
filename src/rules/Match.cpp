#include "rules/Match.h"

namespace vellary::rules {

namespace {

// The tenth frame's first roll: the last index a player's turn can end at before the game does.
constexpr int kTenthFrame = 18;

}  // namespace

MatchRecord Match::Record() const {
    MatchRecord r;
    r.Players.clear();
    for (const ScoreSheet& sheet : Sheets)
        r.Players.push_back(sheet.Score());
    r.PlayOrder = PlayOrder;
    return r;
}

void Match::New(int players) {
    *this = Match{};
    Sheets.resize(static_cast<std::size_t>(players));
}

int Match::Score(const RollCount& count) {
    const std::int32_t g = GameRound();
    ScoreSheet& sheet = Sheets[static_cast<std::size_t>(PlayOrder)];
    Counted(sheet, count);
    return sheet.CellOf(g);
}

bool Match::Advance() {
    const ScoreSheet& sheet = OnTurn();
    if (sheet.Over()) {
        if (PlayOrder == LastPlayer()) return true;
        // The next player's tenth frame.
        ++PlayOrder;
        return false;
    }
    const int next = sheet.NextRound();
    if (next % 2 == 0 && next <= kTenthFrame)
        PlayOrder = PlayOrder == LastPlayer() ? 0 : PlayOrder + 1;
    return false;
}

const char* MatchOutcome(std::int32_t mine, std::int32_t theirs) {
    if (mine > theirs) return "Win";
    if (mine < theirs) return "Lose";
    return "Draw";
}

std::string MatchStars(std::int32_t Level) {
    std::string stars = "\u2605";
    for (std::int32_t i = 1; i < Level; ++i)
        stars += " \u2605";
    return stars;
}

}  // namespace vellary::rules
