#include "modes/ScoreBoard.h"

#include <optional>

namespace vellary::modes {

namespace {

constexpr const char* kCellTags[rules::saved::kScoreCells] = {
    "1-1", "1-2", "2-1", "2-2", "3-1", "3-2", "4-1", "4-2",  "5-1",  "5-2", "6-1",
    "6-2", "7-1", "7-2", "8-1", "8-2", "9-1", "9-2", "10-1", "10-2", "10-3"};

// Pins of one mark given the pins of the roll before it in the frame ("/" completes ten).
int PinsOf(const std::string& mark, int before) {
    if (mark == "X") return 10;
    if (mark == "/") return 10 - before;
    return mark.empty() ? 0 : mark.front() - '0';
}

// Running totals of the ten frames from the sheet's marks; a frame stays blank while a roll it
// counts is still to come.
std::array<std::optional<int>, 10> FrameTotals(const std::array<std::string, 21>& cells) {
    std::vector<int> rolls;
    std::vector<int> frameStart(10, -1);
    for (int frame = 0; frame < 10; ++frame) {
        const int first = frame * 2;
        if (cells[first].empty()) break;
        frameStart[frame] = static_cast<int>(rolls.size());
        const int a = PinsOf(cells[first], 0);
        rolls.push_back(a);
        const int cellsInFrame = frame == 9 ? 3 : 2;
        int before = a == 10 ? 0 : a;
        for (int c = 1; c < cellsInFrame; ++c) {
            const std::string& mark = cells[first + c];
            if (mark.empty()) break;
            const int pins = PinsOf(mark, before);
            rolls.push_back(pins);
            before = (before + pins == 10 || mark == "X") ? 0 : before + pins;
        }
    }
    std::array<std::optional<int>, 10> totals;
    int sum = 0;
    const int n = static_cast<int>(rolls.size());
    for (int frame = 0; frame < 10 && frameStart[frame] >= 0; ++frame) {
        const int i = frameStart[frame];
        int need = 0;  // rolls this frame counts from i on
        if (frame == 9) {
            const bool mark = rolls[i] == 10 || (i + 1 < n && rolls[i] + rolls[i + 1] == 10);
            need = mark ? 3 : 2;
        } else if (rolls[i] == 10) {
            need = 3;
        } else {
            if (i + 1 >= n) break;
            need = rolls[i] + rolls[i + 1] == 10 ? 3 : 2;
        }
        if (i + need > n) break;
        for (int k = 0; k < need; ++k)
            sum += rolls[i + k];
        totals[frame] = sum;
    }
    return totals;
}

}  // namespace

ScoreBoard::ScoreBoard(host::Ui& ui, rules::SavedState& state) : ui_(ui), state_(state) {
    for (int k = 0; k < rules::saved::kScoreCells; ++k)
        ScoreRecord[k] = state_.PathOf(rules::saved::ScoreCellFile(k).name);
}

void ScoreBoard::Find() {
    Panel = ui_.FindByTag("ScoreBoard");
    for (int k = 0; k < rules::saved::kScoreCells; ++k)
        BoardFrame[k] = ui_.FindByTag(kCellTags[k]);
    for (int i = 0; i < 10; ++i)
        Total[i] = ui_.FindByTag("Total" + std::to_string(i + 1));
    BoardSpare = ui_.FindByTag("BoardSpare");
    BoardStrike = ui_.FindByTag("BoardStrike");
    BoardScore = ui_.FindByTag("BoardScore");
    decor_.clear();
    decorColor_.clear();
    for (int i = 0;; ++i) {
        const host::Element e = ui_.FindByName("BoardDecor" + std::to_string(i));
        if (!e) break;
        decor_.push_back(e);
        decorColor_.push_back(ui_.GetColor(e));
    }
}

std::vector<std::string> ScoreBoard::Tags() {
    std::vector<std::string> tags(std::begin(kCellTags), std::end(kCellTags));
    for (int i = 1; i <= 10; ++i)
        tags.push_back("Total" + std::to_string(i));
    tags.insert(tags.end(), {"ScoreBoard", "BoardSpare", "BoardStrike", "BoardScore"});
    return tags;
}

void ScoreBoard::SetColors(host::Color panel, host::Color text, bool open) {
    ui_.SetColor(Panel, panel);
    for (const host::Element cell : BoardFrame)
        ui_.SetColor(cell, text);
    ui_.SetColor(BoardSpare, text);
    ui_.SetColor(BoardStrike, text);
    ui_.SetColor(BoardScore, text);
    for (const host::Element total : Total)
        ui_.SetColor(total, text);
    for (std::size_t i = 0; i < decor_.size(); ++i) {
        host::Color c = decorColor_[i];
        if (!open) c.a = 0;
        ui_.SetColor(decor_[i], c);
    }
    open_ = open;
}

void ScoreBoard::ScoreBoardSetEnable() {
    SetColors(kPanelOpen, kTextOpen, true);
}

void ScoreBoard::ScoreBoardSetDisable() {
    SetColors(kPanelClosed, kTextClosed, false);
}

void ScoreBoard::SetBoardScore(std::int32_t g, std::int32_t f, std::int32_t b, bool StrikeBefore,
                               std::int32_t Strike, std::int32_t Spare, std::int32_t CurrentScore) {
    int cell = 20;
    std::string mark;
    if (g < 20 && g % 2 == 0) {
        cell = g;
        mark = f == 10 ? "X" : std::to_string(f);
    } else if (g < 20) {
        cell = g;
        mark = f == 10 ? "/" : std::to_string(f - b);
    } else if (g == 20) {
        // A strike opening the tenth frame leaves its bonus rolls the second and third cells;
        // a spare leaves the one bonus roll the third.
        cell = StrikeBefore ? 19 : 20;
        mark = f == 10 ? "X" : std::to_string(f);
    } else if (g % 2 != 0) {
        mark = f == 10 ? "/" : std::to_string(f - b);
    } else {
        mark = f == 10 ? "X" : std::to_string(f);
    }
    if (cell >= 0 && cell < rules::saved::kScoreCells) {
        ui_.SetText(BoardFrame[cell], mark);
        state_.WriteText(rules::saved::ScoreCellFile(cell), mark);
    }
    ui_.SetText(BoardStrike, std::to_string(Strike));
    ui_.SetText(BoardSpare, std::to_string(Spare));
    ui_.SetText(BoardScore, std::to_string(CurrentScore));
    ShowFrameTotals();
}

void ScoreBoard::CreateFiles() {
    for (int k = 0; k < rules::saved::kScoreCells; ++k)
        state_.CreateIfMissing(rules::saved::ScoreCellFile(k));
}

void ScoreBoard::Clear() {
    for (const host::Element cell : BoardFrame)
        ui_.SetText(cell, "");
    CreateFiles();
    ui_.SetText(BoardStrike, "");
    ui_.SetText(BoardSpare, "");
    ui_.SetText(BoardScore, "");
    for (const host::Element total : Total)
        ui_.SetText(total, "");
}

void ScoreBoard::Restore(std::int32_t GameRound, std::int32_t Strike, std::int32_t Spare,
                         std::int32_t CurrentScore) {
    // The files of a new game keep the marks of an older one until their rolls are played
    // again, so only the cells this game's rolls have reached are read back: not the second
    // cell of a frame that opened with a strike, nor the tenth frame's cells still to come.
    std::array<std::string, 21> marks;
    for (int k = 0; k < rules::saved::kScoreCells && k < GameRound; ++k)
        marks[k] = state_.ReadMark(rules::saved::ScoreCellFile(k));
    for (int frame = 0; frame < 9; ++frame)
        if (marks[frame * 2] == "X") marks[frame * 2 + 1].clear();
    if (marks[18] == "X") {
        // The first bonus roll (index 20) fills "10-2"; it is played once the index passes 20.
        if (GameRound <= 20) marks[19].clear();
        if (GameRound <= 22) marks[20].clear();
    } else if (GameRound <= 20) {
        marks[20].clear();
    }
    for (int k = 0; k < rules::saved::kScoreCells; ++k)
        ui_.SetText(BoardFrame[k], marks[k]);
    ui_.SetText(BoardStrike, std::to_string(Strike));
    ui_.SetText(BoardSpare, std::to_string(Spare));
    ui_.SetText(BoardScore, std::to_string(CurrentScore));
    ShowFrameTotals();
}

void ScoreBoard::ShowFrameTotals() {
    std::array<std::string, 21> cells;
    for (int k = 0; k < rules::saved::kScoreCells; ++k)
        cells[k] = ui_.Text(BoardFrame[k]);
    const auto totals = FrameTotals(cells);
    for (int i = 0; i < 10; ++i)
        ui_.SetText(Total[i], totals[i] ? std::to_string(*totals[i]) : "");
}

}  // namespace vellary::modes
