#include "modes/ScoreBoard.h"

namespace vellary::modes {

namespace {

constexpr const char* kCellTags[rules::saved::kScoreCells] = {
    "1-1", "1-2", "2-1", "2-2", "3-1", "3-2", "4-1", "4-2",  "5-1",  "5-2", "6-1",
    "6-2", "7-1", "7-2", "8-1", "8-2", "9-1", "9-2", "10-1", "10-2", "10-3"};

// A ball at a full rack: a frame's first, and each of the tenth frame's three cells.
bool FullRackCell(int k) {
    // Cells 0 to 16 pass when even. Cells 18 to 20 pass whatever was rolled, though cell 19 has a
    // full rack only after a strike. So this tells which cells own a ring, not whether a given
    // ball had ten pins: the stored leaves settle that.
    return k % 2 == 0 || k >= 18;
}

}  // namespace

ScoreBoard::ScoreBoard(host::Ui& ui, rules::SavedState& state, std::string_view filePrefix,
                       std::string tagSuffix)
    : ui_(ui), state_(state), prefix_(filePrefix), suffix_(std::move(tagSuffix)) {
    for (int k = 0; k < rules::saved::kScoreCells; ++k)
        ScoreRecord[k] = state_.PathOf(rules::saved::ScoreCellFile(k, prefix_).name);
}

void ScoreBoard::Find() {
    Panel = ui_.FindByTag("ScoreBoard");
    for (int k = 0; k < rules::saved::kScoreCells; ++k)
        BoardFrame[k] = ui_.FindByTag(kCellTags[k] + suffix_);
    for (int i = 0; i < 10; ++i)
        Total[i] = ui_.FindByTag("Total" + std::to_string(i + 1) + suffix_);
    BoardSpare = ui_.FindByTag("BoardSpare" + suffix_);
    BoardStrike = ui_.FindByTag("BoardStrike" + suffix_);
    BoardScore = ui_.FindByTag("BoardScore" + suffix_);
    for (int k = 0; k < rules::saved::kScoreCells; ++k)
        if (FullRackCell(k))
            Split[k] = ui_.FindByTag(std::string("Split") + kCellTags[k] + suffix_);
    decor_.clear();
    decorColor_.clear();
    // Labels are numbered from 0 without a gap: the first missing number ends the search. Their
    // colours are remembered as they stand now, so this has to run before the board is first
    // closed, or the zero alpha would be kept as the open look.
    for (int i = 0;; ++i) {
        const host::Element e = ui_.FindByName("BoardDecor" + std::to_string(i) + suffix_);
        if (!e) break;
        decor_.push_back(e);
        decorColor_.push_back(ui_.GetColor(e));
    }
}

std::vector<std::string> ScoreBoard::Tags(const std::string& tagSuffix) {
    std::vector<std::string> tags;
    for (const char* cell : kCellTags)
        tags.push_back(cell + tagSuffix);
    for (int i = 1; i <= 10; ++i)
        tags.push_back("Total" + std::to_string(i) + tagSuffix);
    for (const char* total : {"BoardSpare", "BoardStrike", "BoardScore"})
        tags.push_back(total + tagSuffix);
    for (int k = 0; k < rules::saved::kScoreCells; ++k)
        if (FullRackCell(k)) tags.push_back(std::string("Split") + kCellTags[k] + tagSuffix);
    tags.emplace_back("ScoreBoard");
    return tags;
}

void ScoreBoard::SetColors(host::Color panel, host::Color text, bool open) {
    ui_.SetColor(Panel, panel);
    for (int k = 0; k < rules::saved::kScoreCells; ++k) {
        // Strikes and spares stand out in the accent colour; counts stay in the text colour.
        const std::string& mark = marks_[k];
        ui_.SetColor(BoardFrame[k], open && (mark == "X" || mark == "/") ? kMarkOpen : text);
    }
    ui_.SetColor(BoardSpare, text);
    ui_.SetColor(BoardStrike, text);
    ui_.SetColor(BoardScore, text);
    for (const host::Element total : Total)
        ui_.SetColor(total, text);
    for (const host::Element ring : Split)
        if (ring) ui_.SetColor(ring, text);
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

int ScoreBoard::Played(const rules::ScoreSheet& sheet, std::int32_t g, bool& written) {
    const int cell = sheet.CellOf(g);
    if (cell >= 0 && cell < rules::saved::kScoreCells)
        written = state_.WriteText(rules::saved::ScoreCellFile(cell, prefix_), sheet.MarkOf(g));
    Show(sheet);
    return cell;
}

void ScoreBoard::Clear() {
    marks_ = {};
    for (const host::Element cell : BoardFrame)
        ui_.SetText(cell, "");
    ui_.SetText(BoardStrike, "");
    ui_.SetText(BoardSpare, "");
    ui_.SetText(BoardScore, "");
    for (const host::Element total : Total)
        ui_.SetText(total, "");
    for (const host::Element ring : Split)
        if (ring) ui_.SetActive(ring, false);
}

void ScoreBoard::ShowSplits(const SheetLeaves& leaves) {
    const rules::ScoreMarks& marks = marks_;
    for (int k = 0; k < rules::saved::kScoreCells; ++k) {
        if (!Split[k]) continue;
        const std::optional<rules::Leave> leave = leaves.At(k, marks[k]);
        ui_.SetActive(Split[k], leave && rules::IsSplit(*leave));
    }
}

void ScoreBoard::Show(const rules::ScoreSheet& sheet) {
    marks_ = sheet.Marks();
    for (int k = 0; k < rules::saved::kScoreCells; ++k)
        ui_.SetText(BoardFrame[k], marks_[k]);
    const rules::PlayerScore record = sheet.Score();
    ui_.SetText(BoardStrike, std::to_string(record.Strike));
    ui_.SetText(BoardSpare, std::to_string(record.Spare));
    ui_.SetText(BoardScore, std::to_string(record.CurrentScore));
    const auto totals = sheet.FrameTotals();
    for (int i = 0; i < 10; ++i)
        ui_.SetText(Total[i], totals[i] ? std::to_string(*totals[i]) : "");
}

}  // namespace vellary::modes
