#include "modes/DualPlay.h"

#include "screens/InitialCheck.h"

namespace vellary::modes {

namespace {

constexpr std::int32_t kFewestStars = 1;
constexpr std::int32_t kMostStars = 5;

}  // namespace

DualPlay::DualPlay(host::Host& host, screens::AppContext& app)
    : DualPlay(host, app, rules::DualPlayFiles(),
               Seated({{"Player 1", "Player 1's turn"}, {"Player 2", "Player 2's turn"}})) {}

// A party shares the two-player screen's advert and menu return: both are people on one phone.
DualPlay::DualPlay(host::Host& host, screens::AppContext& app, const rules::MatchFiles& files,
                   std::vector<MatchPlayer> players)
    : MatchScreen(host, app, files, screens::AdSlot::DualPlay, screens::left_screen::kDualPlay,
                  std::move(players)) {
    InitialChk = false;
}

host::HandlerTable DualPlay::Handlers() {
    host::HandlerTable handlers = SharedHandlers();
    handlers["PlusBtnClk"] = [this] { PlusBtnClk(); };
    handlers["MinusBtnClk"] = [this] { MinusBtnClk(); };
    handlers["YesBtnClk"] = [this] { YesBtnClk(); };
    handlers["ContinueNoBtn"] = [this] { ContinueNoBtn(); };
    handlers["ContinueYesBtn"] = [this] { ContinueYesBtn(); };
    return handlers;
}

std::vector<std::string> DualPlay::RequiredTags() const {
    std::vector<std::string> tags = MatchScreen::RequiredTags();
    tags.insert(tags.end(), {"SelectStar", "StarNum"});
    return tags;
}

void DualPlay::Setup() {
    host::Ui& ui = host_.ui;
    FindMatchElements();
    SelectStar = ui.FindByTag("SelectStar");
    StarNum = ui.FindByTag("StarNum");
    if (state_.Present(files_.Initial)) {
        // A returning pair: the lane already swings behind the picker.
        InitialChk = true;
        if (Offer != rules::SavedMatchOffer::None) {
            // One panel at a time: the picker waits under the prompt, hidden.
            ui.SetActive(SelectStar, false);
            ShowSavedMatch();
        } else {
            ui.SetActive(Continue, false);
        }
    } else {
        ui.SetActive(Continue, false);
        InitialChk = false;
    }
    throw_.Level = lane::MeterSpeed(Level);
    FinishSetup();
    host_.audio.Mute(el_.BallSound);
    ShowPicker();
}

void DualPlay::ShowPicker() {
    StarString2 = rules::MatchStars(Level);
    host_.ui.SetText(StarNum, StarString2);
}

void DualPlay::PlusBtnClk() {
    if (Level < kMostStars) ++Level;
    ShowPicker();
}

void DualPlay::MinusBtnClk() {
    if (Level > kFewestStars) --Level;
    ShowPicker();
}

void DualPlay::YesBtnClk() {
    InitialChk = true;
    // Starting is a new match at the picked level, even right after a continue (see AIPlay).
    ContinueChk = false;
    Initialize();
    host_.ui.SetActive(SelectStar, false);
    ReturnClk();
}

void DualPlay::ContinueYesBtn() {
    // The saved match comes back at its own level, whatever the picker shows.
    host_.ui.SetActive(SelectStar, false);
    SavedPlay::ContinueYesBtn();
}

void DualPlay::ContinueNoBtn() {
    ContinueChk = false;
    host_.ui.SetActive(Continue, false);
    // A new match: the players pick its level; the top bar no longer names the saved one.
    host_.ui.SetActive(SelectStar, true);
    ShowScores();
    ShowStars();
}

}  // namespace vellary::modes
