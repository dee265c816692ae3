#include "modes/SheetLeaves.h"

namespace vellary::modes {

namespace {

// One wrong character or length, even a trailing carriage return, makes the whole line unknown
// rather than a partly read rack.
std::optional<rules::Leave> ParseLine(std::string_view line) {
    if (line.size() != rules::kRackPins) return std::nullopt;
    rules::Leave standing{};
    for (int k = 0; k < rules::kRackPins; ++k) {
        if (line[k] != '0' && line[k] != '1') return std::nullopt;
        standing[k] = line[k] == '1';
    }
    return standing;
}

}  // namespace

SheetLeaves::SheetLeaves(rules::SavedState& state, std::string_view cellPrefix)
    : state_(state), file_(rules::saved::LeavesFile(cellPrefix)) {}

bool SheetLeaves::Roll(int cell, std::int32_t g, const rules::Leave& standing) {
    if (cell < 0 || cell >= rules::saved::kScoreCells) return true;  // no cell: nothing to write
    if (g % 2 == 0)
        cells_[cell] = standing;
    else
        cells_[cell].reset();
    std::string text;
    for (const std::optional<rules::Leave>& leave : cells_) {
        if (leave)
            for (bool up : *leave)
                text += up ? '1' : '0';
        text += '\n';
    }
    return state_.WriteText(file_, text);
}

void SheetLeaves::Restore() {
    // Cleared first, so a missing or short file leaves unknown cells instead of the previous ones.
    cells_ = {};
    const std::optional<std::string> text = state_.ReadText(file_);
    if (!text) return;
    std::string_view rest = *text;
    for (int cell = 0; cell < rules::saved::kScoreCells && !rest.empty(); ++cell) {
        const std::size_t end = rest.find('\n');
        cells_[cell] = ParseLine(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
}

std::optional<rules::Leave> SheetLeaves::At(int cell, std::string_view mark) const {
    if (cell < 0 || cell >= rules::saved::kScoreCells || !cells_[cell]) return std::nullopt;
    // A fresh rack's ball: "X" or a count.
    const std::optional<int> down = rules::ScoreSheet::PinsOfMark(mark, 0, 0);
    // A "7" needs exactly three pins standing, an "X" none.
    if (!down || rules::PinsStanding(*cells_[cell]) != 10 - *down) return std::nullopt;
    return cells_[cell];
}

std::array<std::optional<rules::Leave>, 10> SheetLeaves::FrameLeaves(
    const rules::ScoreMarks& marks) const {
    std::array<std::optional<rules::Leave>, 10> frames{};
    for (std::size_t f = 0; f < frames.size(); ++f)
        frames[f] = At(static_cast<int>(2 * f), marks[2 * f]);
    return frames;
}

rules::HistoryGame FinishedGame(std::string date, std::string mode, std::int32_t score,
                                const rules::ScoreMarks& marks, const SheetLeaves& leaves) {
    rules::HistoryGame game;
    game.date = std::move(date);
    game.mode = std::move(mode);
    game.score = score;
    game.rolls = rules::RollsFromMarks(marks);
    game.leaves = leaves.FrameLeaves(marks);
    return game;
}

}  // namespace vellary::modes
