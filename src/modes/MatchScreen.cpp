#include "modes/MatchScreen.h"

#include <algorithm>

#include "lane/LaneDef.h"
#include "modes/SavedGameText.h"
#include "rules/SavedFiles.h"

namespace vellary::modes {

namespace {

// Player p's sheet tags carry " (p)" after the first player's: "1-1 (1)" is player 2's.
std::string SheetSuffix(std::size_t p) {
    return p == 0 ? std::string() : " (" + std::to_string(p) + ")";
}

// Player p's numbered tag: "Score1" for the first.
std::string Numbered(const char* tag, std::size_t p) {
    return tag + std::to_string(p + 1);
}

}  // namespace

MatchScreen::MatchScreen(host::Host& host, screens::AppContext& app, const rules::MatchFiles& files,
                         screens::AdSlot slot, std::int32_t leftValue,
                         std::vector<MatchPlayer> looks)
    : SavedPlay(host, app, files.pinPrefix, slot, leftValue),
      files_(files),
      looks_(std::move(looks)) {
    const std::size_t players = files.players.size();
    boards_.reserve(players);
    leaves_.reserve(players);
    for (std::size_t p = 0; p < players; ++p) {
        boards_.emplace_back(host.ui, state_, files.players[p].cellPrefix, SheetSuffix(p));
        leaves_.emplace_back(state_, files.players[p].cellPrefix);
    }
    players_.resize(players);
    looks_.resize(players);
    Bowlers = static_cast<int>(players);
    match_.New(Bowlers);
    InitialChk = true;
    StarString = "\u2605";
}

std::vector<std::string> MatchScreen::RequiredTags() const {
    std::vector<std::string> tags = SavedPlay::RequiredTags();
    for (std::size_t p = 0; p < boards_.size(); ++p) {
        const std::vector<std::string> board = ScoreBoard::Tags(SheetSuffix(p));
        tags.insert(tags.end(), board.begin(), board.end());
        for (const char* tag : {"Score", "ScoreNum", "StrikeNum", "SpareNum", "Win"})
            tags.push_back(Numbered(tag, p));
        if (*looks_[p].look.handTag) tags.emplace_back(looks_[p].look.handTag);
    }
    tags.insert(tags.end(), {"WindMsg", "Massage", "Turn", "ContinueTurn"});
    return tags;
}

std::vector<MatchScreen::MatchPlayer> MatchScreen::Seated(
    const std::vector<std::pair<std::string, std::string>>& namesAndTurns) {
    std::vector<MatchPlayer> players;
    players.reserve(namesAndTurns.size());
    for (const auto& [name, turn] : namesAndTurns)
        players.push_back({name, turn, lane::LookOf(static_cast<std::int32_t>(players.size()))});
    return players;
}

void MatchScreen::FindMatchElements() {
    host::Ui& ui = host_.ui;
    FindElements();
    WindMsg = ui.FindByTag("WindMsg");
    throw_.WindMassage = WindMsg;
    for (std::size_t p = 0; p < players_.size(); ++p) {
        PlayerElements& e = players_[p];
        e.Score = ui.FindByTag(Numbered("Score", p));
        e.ScoreNum = ui.FindByTag(Numbered("ScoreNum", p));
        e.StrikeNum = ui.FindByTag(Numbered("StrikeNum", p));
        e.SpareNum = ui.FindByTag(Numbered("SpareNum", p));
        e.Win = ui.FindByTag(Numbered("Win", p));
        if (*looks_[p].look.handTag) e.Direction = ui.FindByTag(looks_[p].look.handTag);
    }
    Turn = ui.FindByTag("Turn");
    ContinueTurn = ui.FindByTag("ContinueTurn");
    for (ScoreBoard& board : boards_)
        board.Find();
    CloseBoard();
    for (ScoreBoard& board : boards_)
        board.Clear();
    Offer = rules::ReadMatchOffer(state_, files_, offered_);
    offerOnDisk_ = Offer == rules::SavedMatchOffer::Offered;
    if (Offer == rules::SavedMatchOffer::Damaged) {
        // Said once, on the prompt; the set stays as it is for whoever looks at it.
        ui.SetText(ui.FindByName("ContinueTitle"), "Your saved match could not be read");
        ui.SetText(ui.FindByName("ContinueLine"), "Start a new match to play on.");
        ui.SetActive(ui.FindByName("ContinueYes"), false);
        return;
    }
    // The restarts left are the saved match's: a new match has all of its own.
    const std::optional<std::int32_t> savedRestarts = rules::OpenMatchFiles(state_, files_);
    if (offerOnDisk_) ShowSavedRestarts(savedRestarts);
}

void MatchScreen::FinishSetup() {
    host::Ui& ui = host_.ui;
    ui.SetActive(throw_.Massage = ui.FindByTag("Massage"), false);
    ui.SetActive(Result, false);
    ui.SetActive(Cancel, false);
    lane_.BallColor = BallColor();
    lane_.GetSphere();
    lane_.GetPin();
    if (TopBarHeld())
        ShowSavedMatch();
    else
        ShowScores();
    // The top bar names the turn from the first frame drawn: a pair's first star picker runs
    // no throw frame, and the scene's own label must not stand behind it.
    ShowTurn();
    RequestInterstitial();
    // A new player who opens a match before the single-player game learns the throw here: the
    // tutorial's pages, over the lane standing still. Once shown, neither screen shows it again;
    // a saved match is no first visit.
    if (Offer == rules::SavedMatchOffer::None && !state_.Exists(rules::saved::kInitial)) {
        // Not kept, the tutorial shows again on the next visit: nothing of a game is lost.
        static_cast<void>(state_.WriteText(rules::saved::kInitial, "0"));
        host_.system.PushScreen("Tutorial", {});
    }
}

void MatchScreen::ShowStars() {
    StarString = rules::MatchStars(Level);
    host_.ui.SetText(Star, StarString);
    throw_.Level = lane::MeterSpeed(Level);
}

void MatchScreen::StartFreshMatch() {
    // A damaged set is put right only now, when the player has started a new match.
    if (Offer == rules::SavedMatchOffer::Damaged) rules::OpenMatchFiles(state_, files_);
    Offer = rules::SavedMatchOffer::None;
    rules::EmptyMatchSheets(state_, files_);
    offerOnDisk_ = false;
}

void MatchScreen::RestoreGame() {
    Bowlers = static_cast<int>(offered_.record.Players.size());
    match_ = rules::ContinuedMatch(
        offered_, rules::ReadMatchSheets(state_, files_, offered_.record.Players.size()));
    if (RestoresLevel()) Level = offered_.Level;
    for (std::size_t p = 0; p < match_.Sheets.size(); ++p) {
        boards_[p].Show(match_.Sheets[p]);
        leaves_[p].Restore();
        boards_[p].ShowSplits(leaves_[p]);
    }
    ShowSeats();
}

void MatchScreen::NewGame() {
    match_.New(Bowlers);
    ShowSeats();
    for (ScoreBoard& board : boards_)
        board.Clear();
    // A new match's sheets start empty on disk too, so a match saved later comes back with its
    // own marks only.
    StartFreshMatch();
}

void MatchScreen::GameReady() {
    ShowStars();
    host_.ui.SetActive(throw_.Massage, false);
}

bool MatchScreen::WithdrawOffer() {
    return rules::WithdrawMatchOffer(state_, files_);
}

void MatchScreen::ShowTurn() {
    host::Ui& ui = host_.ui;
    const auto onTurn = static_cast<std::size_t>(match_.PlayOrder);
    const host::Color colour = looks_[onTurn].look.colour;
    // Before the match begins (the continue prompt, the star picker) no turn is shown: the
    // prompt names the saved match's. Once it is over, nobody's turn is.
    const bool started = throw_.StartChk && !ResultChk;
    for (std::size_t p = 0; p < players_.size(); ++p)
        ui.SetText(players_[p].Direction, started && p == onTurn ? looks_[p].look.hand : "");
    ui.SetText(Turn, started ? looks_[onTurn].turn : std::string());
    ui.SetColor(Turn, colour);
    ui.SetColor(el_.SpinPos, colour);
    ui.SetColor(el_.DirectionArrow, {colour.r, colour.g, colour.b, 0.9f});
}

void MatchScreen::ShowSavedMatch() {
    // A set that could not be read keeps the prompt's message and names no game.
    if (Offer != rules::SavedMatchOffer::Offered) return;
    const rules::SavedMatch& saved = offered_;
    const auto onTurn = static_cast<std::size_t>(saved.record.PlayOrder);
    // Two players to a line: a party's four would not fit on one, and a line broken where the
    // width runs out would part a name from its score.
    std::string scores;
    for (std::size_t p = 0; p < saved.record.Players.size(); ++p)
        scores += (p == 0       ? ""
                   : p % 2 == 0 ? "\n"
                                : " \u00B7 ") +
                  looks_[p].name + " " + std::to_string(saved.record.Players[p].CurrentScore);
    host::Ui& ui = host_.ui;
    ui.SetText(ContinueGame, scores);
    ui.SetText(ContinueTurn, FrameAndRoll(saved.GameRound, saved.record.OnTurn().StrikeBefore) +
                                 " \u00B7 " + looks_[onTurn].turn);
    ui.SetColor(ContinueTurn, looks_[onTurn].look.colour);
    // The top bar behind the prompt is the saved match's too: its frame, scores and level.
    ShowFrameLabel(saved.GameRound);
    for (std::size_t p = 0; p < players_.size() && p < saved.record.Players.size(); ++p)
        ui.SetText(players_[p].Score, std::to_string(saved.record.Players[p].CurrentScore));
    if (RestoresLevel()) ui.SetText(Star, rules::MatchStars(saved.Level));
}

std::string MatchScreen::StartOverText() const {
    // One line in the question's width, however many players.
    return "The match so far will be lost.";
}

void MatchScreen::ShowScores() {
    for (std::size_t p = 0; p < match_.Sheets.size(); ++p)
        host_.ui.SetText(players_[p].Score, std::to_string(match_.Sheets[p].Score().CurrentScore));
}

lane::RollOutcome MatchScreen::ScoreBall(const rules::RollCount& count) {
    const std::int32_t g = match_.GameRound();
    const auto onTurn = static_cast<std::size_t>(match_.PlayOrder);
    match_.Score(count);
    ScoreBoard& board = boards_[onTurn];
    bool written = true;
    const int cell = board.Played(match_.Sheets[onTurn], g, written);
    SheetLeaves& leaves = leaves_[onTurn];
    if (!leaves.Roll(cell, g, count.standing) || !written) BallNotSaved();
    board.ShowSplits(leaves);
    // The top bar shows the roll at once: the match's last roll has no spin phase after it.
    ShowScores();
    // The turn moves here, before the new ball, so the ball takes the colour of the player
    // whose turn comes.
    lane::RollOutcome next;
    next.over = match_.Advance();
    next.rack = match_.NextRack();
    if (const std::optional<std::string> mode = HistoryMode(); next.over && mode)
        finished_ = FinishedGame(host_.system.Today(), *mode, match_.Sheets[0].Score().CurrentScore,
                                 match_.Sheets[0].Marks(), leaves_[0]);
    return next;
}

void MatchScreen::CloseBoard() {
    for (ScoreBoard& board : boards_)
        board.ScoreBoardSetDisable();
}

host::Color MatchScreen::BallColor() const {
    return looks_[static_cast<std::size_t>(match_.PlayOrder)].look.ball;
}

host::Color MatchScreen::BannerColor() const {
    return looks_[static_cast<std::size_t>(match_.PlayOrder)].look.banner;
}

void MatchScreen::ShowResultFigures() {
    host::Ui& ui = host_.ui;
    ShowTurn();
    const std::vector<rules::PlayerScore> scores = match_.Record().Players;
    ui.SetText(GradeNum, StarString);
    for (std::size_t p = 0; p < scores.size(); ++p) {
        ui.SetText(players_[p].ScoreNum, std::to_string(scores[p].CurrentScore));
        ui.SetText(players_[p].StrikeNum, std::to_string(scores[p].Strike));
        ui.SetText(players_[p].SpareNum, std::to_string(scores[p].Spare));
    }
    // Each player's outcome against the best of the others, each its own colour.
    for (std::size_t p = 0; p < scores.size(); ++p) {
        const std::int32_t mine = scores[p].CurrentScore;
        std::int32_t theirs = 0;
        for (std::size_t q = 0; q < scores.size(); ++q)
            if (q != p) theirs = std::max(theirs, scores[q].CurrentScore);
        ui.SetText(players_[p].Win, rules::MatchOutcome(mine, theirs));
        ui.SetColor(players_[p].Win, mine > theirs   ? kWinColor
                                     : mine < theirs ? kLoseColor
                                                     : kDrawColor);
    }
}

rules::SavedBatch MatchScreen::FinishedSave() {
    rules::SavedBatch batch = rules::FinishedMatchBatch(files_);
    MatchLeft(batch);
    FinishedGameInto(batch);
    return batch;
}

void MatchScreen::SaveOnLeave() {
    if (ResultChk) {
        SaveResult(true);
        return;
    }
    Tell(rules::SaveMatchInProgress(state_, files_, rules::SavedMatchOf(match_, Level)), true,
         false);
}

void MatchScreen::OpenBoard() {
    for (ScoreBoard& board : boards_)
        board.ScoreBoardSetEnable();
}

}  // namespace vellary::modes
