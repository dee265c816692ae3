#include "modes/Practice.h"

#include <algorithm>

#include "rules/History.h"
#include "screens/InitialCheck.h"

namespace vellary::modes {

namespace {

// The classic spares, as coaches drill them.
struct Classic {
    const char* pins;
    const char* label;
};
constexpr Classic kClassics[Practice::kClassicDrills] = {{"10", "10 pin"},
                                                         {"7", "7 pin"},
                                                         {"3-6-10", "3-6-10"},
                                                         {"2-4-5-8", "2-4-5-8 bucket"},
                                                         {"1-2-4-10", "1-2-4-10 washout"},
                                                         {"6-10", "6-10"},
                                                         {"4-7-10", "4-7-10"},
                                                         {"7-10", "7-10 split"}};

std::string OfText(const rules::Conversion& c) {
    return std::to_string(c.made) + " of " + std::to_string(c.chances);
}

std::string DrillTag(std::size_t i) {
    return "Drill" + std::to_string(i + 1);
}

}  // namespace

Practice::Practice(host::Host& host, screens::AppContext& app)
    : PlayScreen(host, app, screens::AdSlot::SinglePlay, screens::left_screen::kNothing),
      fromRecords_(app.practiceFromRecords) {}

std::vector<Practice::Drill> Practice::DrillsFor(const rules::Statistics& stats) {
    std::vector<Drill> drills;
    for (const auto& [leave, conversion] : stats.missedLeaves) {
        if (drills.size() == kMissedDrills) break;
        drills.push_back({leave, rules::LeaveName(leave) + "  \u00b7  " + OfText(conversion)});
    }
    const std::size_t missed = drills.size();
    for (const Classic& classic : kClassics) {
        const rules::Leave leave = *rules::LeaveOfName(classic.pins);
        bool listed = false;
        for (std::size_t i = 0; i < missed; ++i)
            listed = listed || drills[i].leave == leave;
        if (!listed) drills.push_back({leave, classic.label});
    }
    return drills;
}

std::vector<std::string> Practice::RequiredTags() const {
    std::vector<std::string> tags = PlayScreen::RequiredTags();
    tags.insert(tags.end(), {"DrillList", "TryResult", "ResultLine", "SessionTally", "AllTimeTally",
                             "SaveNote", "MissedNone"});
    for (std::size_t i = 0; i < kMissedDrills + kClassicDrills; ++i)
        tags.push_back(DrillTag(i));
    return tags;
}

host::HandlerTable Practice::Handlers() {
    host::HandlerTable handlers = SharedHandlers();
    handlers["AgainBtnClk"] = [this] { AgainBtnClk(); };
    handlers["NextBtnClk"] = [this] { NextBtnClk(); };
    handlers["ListBtnClk"] = [this] { ListBtnClk(); };
    for (std::size_t i = 0; i < kMissedDrills + kClassicDrills; ++i)
        handlers[DrillTag(i) + "Clk"] = [this, i] { Choose(i); };
    return handlers;
}

void Practice::Setup() {
    host::Ui& ui = host_.ui;
    FindElements();
    DrillList = ui.FindByTag("DrillList");
    TryResult = ui.FindByTag("TryResult");
    ResultLine = ui.FindByTag("ResultLine");
    SessionTally = ui.FindByTag("SessionTally");
    AllTimeTally = ui.FindByTag("AllTimeTally");
    SaveNote = ui.FindByTag("SaveNote");
    const rules::Statistics stats = rules::ComputeStatistics(rules::ReadHistory(state_));
    drills_ = DrillsFor(stats);
    Session.assign(drills_.size(), {});
    // The list has a row for each of the three missed leaves and each classic: the missed rows
    // a bowler's history does not fill are not shown, nor the classic rows of the leaves
    // already among the missed.
    const std::size_t missed = std::min(kMissedDrills, stats.missedLeaves.size());
    ui.SetActive(ui.FindByTag("MissedNone"), missed == 0);
    rowDrill_.clear();
    for (std::size_t row = 0; row < kMissedDrills + kClassicDrills; ++row) {
        std::optional<std::size_t> drill;
        if (row < kMissedDrills && row < missed) drill = row;
        if (row >= kMissedDrills && missed + row - kMissedDrills < drills_.size())
            drill = missed + row - kMissedDrills;
        const host::Element button = ui.FindByTag(DrillTag(row));
        if (drill) ui.SetText(button, drills_[*drill].label);
        ui.SetActive(button, drill.has_value());
        rowDrill_.push_back(drill);
    }
    ui.SetText(Star, "Spare practice");
    ui.SetText(el_.Frame, "");
    ui.SetText(el_.Score, "");
    ui.SetActive(TryResult, false);
    ShowList(true);
}

void Practice::ShowList(bool shown) {
    host_.ui.SetActive(DrillList, shown);
    if (shown) {
        Drilling.reset();
        InitialChk = false;
        throw_.StartChk = false;
        host_.ui.SetActive(TryResult, false);
    }
}

void Practice::Choose(std::size_t row) {
    if (row >= rowDrill_.size() || !rowDrill_[row]) return;
    Drilling = rowDrill_[row];
    ShowList(false);
    if (!started_) {
        started_ = true;
        Initialize();
    }
    Rack();
}

void Practice::Rack() {
    host::Ui& ui = host_.ui;
    NewGame();
    throw_.Reset();
    throw_.StartChk = true;
    lane_.SetRack(drills_[*Drilling].leave);
    ShowOnDiagram(drills_[*Drilling].leave);
    host_.scene.SetCameraPosition(host::kCameraHome);
    ui.SetActive(TryResult, false);
    // The top bar names the leave alone: the list's label may not fit it.
    ui.SetText(el_.Frame, rules::LeaveName(drills_[*Drilling].leave));
    ui.SetText(el_.Score, OfText(Session[*Drilling]));
    ResultChk = false;
    InitialChk = true;
}

void Practice::NewGame() {
    // The try is a frame's second ball at the chosen leave: the first ball took the rest.
    game_.New();
    if (!Drilling) return;
    const rules::Leave& leave = drills_[*Drilling].leave;
    game_.Sheet.Bowl(0, rules::kRackPins - rules::PinsStanding(leave));
    game_.Standing = leave;
}

lane::RollOutcome Practice::ScoreBall(const rules::RollCount& count) {
    host::Ui& ui = host_.ui;
    const rules::Leave& racked = drills_[*Drilling].leave;
    // A pin the rack never stood is counted up at its spot: the leave is what the ball left of
    // the racked pins.
    rules::Leave left{};
    for (int k = 0; k < rules::kRackPins; ++k)
        left[k] = racked[k] && count.standing[k];
    const bool made = rules::PinsStanding(left) == 0;
    ShowOnDiagram(left);
    rules::Conversion& session = Session[*Drilling];
    ++session.chances;
    session.made += made;
    const rules::SaveOutcome saved =
        rules::AddPracticeTry(state_, {host_.system.Today(), racked, made});
    if (saved.failed && app_.saveFailure.empty()) app_.saveFailure = saved.why;
    const rules::Conversion allTime = rules::TallyOf(rules::ReadPracticeLog(state_), racked);
    ui.SetText(ResultLine, made ? "Made" : rules::LeaveName(left) + " left");
    ui.SetColor(ResultLine, made ? kMadeColor : kMissedColor);
    ui.SetText(SessionTally, "This visit: " + OfText(session));
    ui.SetText(AllTimeTally, "All time: " + OfText(allTime));
    ui.SetText(SaveNote, saved.failed ? "This try could not be kept: " + saved.why : "");
    ui.SetText(el_.Score, OfText(session));
    // The result covers the lane: the wind of the try goes with it.
    ui.SetActive(el_.WindString, false);
    ui.SetActive(el_.WindDirection, false);
    ui.SetActive(TryResult, true);
    ResultChk = true;
    // The back key leaves from the result, as from the list.
    throw_.StartChk = false;
    return {true, left};
}

void Practice::AgainBtnClk() {
    if (!Drilling || !ResultChk) return;
    Rack();
}

void Practice::NextBtnClk() {
    if (!Drilling || !ResultChk) return;
    Drilling = (*Drilling + 1) % drills_.size();
    Rack();
}

void Practice::ListBtnClk() {
    CloseOpenBoard();
    ReturnClk();
    throw_.Reset();
    ShowList(true);
}

std::string Practice::LeaveTo() const {
    return fromRecords_ ? "MyRecord" : "MainMenu";
}

}  // namespace vellary::modes
