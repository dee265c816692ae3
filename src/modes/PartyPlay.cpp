#include "modes/PartyPlay.h"

namespace vellary::modes {

namespace {

// Player p's numbered tag: "Score1" for the first.
std::string Numbered(const char* tag, std::size_t p) {
    return tag + std::to_string(p + 1);
}

}  // namespace

PartyPlay::PartyPlay(host::Host& host, screens::AppContext& app)
    : DualPlay(host, app, rules::PartyPlayFiles(),
               Seated({{"Player 1", "Player 1's turn"},
                       {"Player 2", "Player 2's turn"},
                       {"Player 3", "Player 3's turn"},
                       {"Player 4", "Player 4's turn"}})) {}

host::HandlerTable PartyPlay::Handlers() {
    host::HandlerTable handlers = DualPlay::Handlers();
    handlers["MoreBtnClk"] = [this] { MoreBtnClk(); };
    handlers["FewerBtnClk"] = [this] { FewerBtnClk(); };
    return handlers;
}

std::vector<std::string> PartyPlay::RequiredTags() const {
    std::vector<std::string> tags = DualPlay::RequiredTags();
    tags.emplace_back("PlayersNum");
    return tags;
}

void PartyPlay::Setup() {
    PlayersNum = host_.ui.FindByTag("PlayersNum");
    DualPlay::Setup();
    ShowSeats();
}

void PartyPlay::ShowPicker() {
    DualPlay::ShowPicker();
    host_.ui.SetText(PlayersNum, std::to_string(Bowlers) + " bowlers");
}

void PartyPlay::ShowSeats() {
    // A seat nobody bowls shows neither a name nor a score, in the top bar, on the board or in
    // the result.
    host::Ui& ui = host_.ui;
    for (std::size_t p = 0; p < players_.size(); ++p) {
        const bool seated = static_cast<int>(p) < Bowlers;
        ui.SetActive(players_[p].Score, seated);
        ui.SetActive(ui.FindByName(Numbered("Player", p) + "Label"), seated);
        for (const char* part : {"ResultName", "ScoreNum", "StrikeNum", "SpareNum", "Win"}) {
            const std::string name = Numbered(part, p);
            host::Element e = ui.FindByName(name);
            if (!e) e = ui.FindByTag(name);
            ui.SetActive(e, seated);
        }
        // The seat's sheet: its title and frames are the board's own labels.
        const std::string suffix = p == 0 ? "" : " (" + std::to_string(p) + ")";
        for (int i = 0;; ++i) {
            const host::Element decor = ui.FindByName("BoardDecor" + std::to_string(i) + suffix);
            if (!decor) break;
            ui.SetActive(decor, seated);
        }
        for (const std::string& tag : ScoreBoard::Tags(suffix))
            if (tag != "ScoreBoard" && tag.rfind("Split", 0) != 0)
                ui.SetActive(ui.FindByTag(tag), seated);
    }
}

std::vector<int> PartyPlay::Places(const std::vector<std::int32_t>& scores) {
    std::vector<int> places;
    for (const std::int32_t mine : scores) {
        int ahead = 0;
        for (const std::int32_t theirs : scores)
            if (theirs > mine) ++ahead;
        places.push_back(ahead + 1);
    }
    return places;
}

std::string PartyPlay::PlaceName(int place) {
    switch (place) {
        case 1:
            return "1st";
        case 2:
            return "2nd";
        case 3:
            return "3rd";
        default:
            return std::to_string(place) + "th";
    }
}

void PartyPlay::ShowResultFigures() {
    MatchScreen::ShowResultFigures();
    host::Ui& ui = host_.ui;
    std::vector<std::int32_t> scores;
    for (const rules::PlayerScore& s : match_.Record().Players)
        scores.push_back(s.CurrentScore);
    const std::vector<int> places = Places(scores);
    std::vector<std::string> winners;
    for (std::size_t p = 0; p < places.size(); ++p) {
        ui.SetText(players_[p].Win, PlaceName(places[p]));
        ui.SetColor(players_[p].Win, places[p] == 1 ? kWinColor : kLoseColor);
        if (places[p] == 1) winners.push_back(looks_[p].name);
    }
    std::string title = winners.size() == 1 ? winners[0] + " wins" : "A tie for 1st";
    ui.SetText(ui.FindByName("ResultTitle"), title);
}

void PartyPlay::MoreBtnClk() {
    if (Bowlers < kMostBowlers) ++Bowlers;
    ShowSeats();
    ShowPicker();
}

void PartyPlay::FewerBtnClk() {
    if (Bowlers > kFewestBowlers) --Bowlers;
    ShowSeats();
    ShowPicker();
}

}  // namespace vellary::modes
