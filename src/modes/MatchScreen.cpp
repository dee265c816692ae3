#include "modes/MatchScreen.h"

#include "lane/LaneDef.h"
#include "modes/SavedGameText.h"

namespace vellary::modes {

namespace {

constexpr const char* kPlayer1Hand = "\u261C";  // ☜
constexpr const char* kPlayer2Hand = "\u261E";  // ☞
const std::string kSecondSheet = " (1)";

std::string Decimal(std::int32_t v) {
    return std::to_string(v);
}

}  // namespace

MatchScreen::MatchScreen(host::Host& host, kit::AppContext& app, const rules::MatchFiles& files,
                         kit::AdSlot slot, std::int32_t leftValue, PlayerNames names)
    : PlayScreen(host, app, files.pinPrefix, slot, leftValue),
      files_(files),
      board1_(host.ui, state_, files.cellPrefix1),
      board2_(host.ui, state_, files.cellPrefix2, kSecondSheet),
      leaves1_(state_, files.cellPrefix1),
      leaves2_(state_, files.cellPrefix2),
      names_(names) {
    InitialChk = true;
    StarString = "\u2605";
}

std::vector<std::string> MatchScreen::RequiredTags() const {
    std::vector<std::string> tags = PlayScreen::RequiredTags();
    for (const std::string& suffix : {std::string(), kSecondSheet}) {
        const std::vector<std::string> board = ScoreBoard::Tags(suffix);
        tags.insert(tags.end(), board.begin(), board.end());
    }
    tags.insert(tags.end(), {"Score1", "Score2", "ScoreNum1", "ScoreNum2", "StrikeNum1",
                             "StrikeNum2", "SpareNum1", "SpareNum2", "Win1", "Win2", "\u2190",
                             "\u2192", "WindMsg", "Massage", "Turn", "ContinueTurn"});
    return tags;
}

float MatchScreen::MeterSpeed(std::int32_t Level) {
    return static_cast<float>(Level - 1) * 3 / 10 + 0.6f;
}

void MatchScreen::FindMatchElements() {
    host::Ui& ui = host_.ui;
    FindElements();
    WindMsg = ui.FindByTag("WindMsg");
    throw_.WindMassage = WindMsg;
    Score1 = ui.FindByTag("Score1");
    Score2 = ui.FindByTag("Score2");
    ScoreNum1 = ui.FindByTag("ScoreNum1");
    ScoreNum2 = ui.FindByTag("ScoreNum2");
    StrikeNum1 = ui.FindByTag("StrikeNum1");
    StrikeNum2 = ui.FindByTag("StrikeNum2");
    SpareNum1 = ui.FindByTag("SpareNum1");
    SpareNum2 = ui.FindByTag("SpareNum2");
    Win1 = ui.FindByTag("Win1");
    Win2 = ui.FindByTag("Win2");
    Player1Direction = ui.FindByTag("\u2190");
    Player2Direction = ui.FindByTag("\u2192");
    Turn = ui.FindByTag("Turn");
    ContinueTurn = ui.FindByTag("ContinueTurn");
    board1_.Find();
    board2_.Find();
    CloseBoard();
    board1_.Clear();
    board2_.Clear();
    Offer = rules::ReadMatchOffer(state_, files_, offered_);
    offerOnDisk_ = Offer == rules::SavedMatchOffer::Offered;
    if (Offer == rules::SavedMatchOffer::Damaged) {
        // Said once, on the prompt; the set stays as it is for whoever looks at it.
        ui.SetText(ui.FindByName("ContinueTitle"), "Your saved match could not be read");
        ui.SetText(ui.FindByName("ContinueLine"), "Start a new match to play on.");
        ui.SetActive(ui.FindByName("ContinueYes"), false);
        return;
    }
    ShowSavedRestarts(rules::OpenMatchFiles(state_, files_));
}

void MatchScreen::FinishSetup() {
    host::Ui& ui = host_.ui;
    ui.SetActive(throw_.Massage = ui.FindByTag("Massage"), false);
    ui.SetActive(Result, false);
    ui.SetActive(Cancel, false);
    lane_.BallColor = BallColor();
    lane_.GetSphere();
    lane_.GetPin();
    RequestInterstitial();
}

void MatchScreen::ShowStars() {
    StarString = rules::MatchStars(Level);
    host_.ui.SetText(Star, StarString);
    throw_.Level = MeterSpeed(Level);
}

void MatchScreen::StartFreshMatch() {
    // A damaged set is put right only now, when the player has started a new match.
    if (Offer == rules::SavedMatchOffer::Damaged) rules::OpenMatchFiles(state_, files_);
    Offer = rules::SavedMatchOffer::None;
    rules::EmptyMatchSheets(state_, files_);
    offerOnDisk_ = false;
}

void MatchScreen::RestoreGame() {
    match_ = rules::ContinuedMatch(offered_);
    if (RestoresLevel()) Level = offered_.Level;
    const rules::MatchSheets sheets = rules::ReadMatchSheets(state_, files_);
    board1_.Restore(rules::ScoreSheet::FromMarks(sheets.sheet1), match_.Record.Player1);
    board2_.Restore(rules::ScoreSheet::FromMarks(sheets.sheet2), match_.Record.Player2);
    leaves1_.Restore();
    leaves2_.Restore();
    board1_.ShowSplits(leaves1_);
    board2_.ShowSplits(leaves2_);
}

void MatchScreen::NewGame() {
    match_.New();
    board1_.Clear();
    board2_.Clear();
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
    const bool second = match_.Record.PlayOrder;
    const host::Color colour = second ? kPlayer2Color : kPlayer1Color;
    // Before the match begins (the continue prompt, the star picker) no turn is shown: the
    // prompt names the saved match's.
    const bool started = throw_.StartChk;
    ui.SetText(Player1Direction, started && !second ? kPlayer1Hand : "");
    ui.SetText(Player2Direction, started && second ? kPlayer2Hand : "");
    ui.SetText(Turn, !started ? "" : second ? names_.turn2 : names_.turn1);
    ui.SetColor(Turn, colour);
    ui.SetColor(el_.SpinPos, colour);
    ui.SetColor(el_.DirectionArrow, {colour.r, colour.g, colour.b, 0.9f});
}

void MatchScreen::ShowSavedMatch() {
    // A set that could not be read keeps the prompt's message and names no game.
    if (Offer != rules::SavedMatchOffer::Offered) return;
    const rules::SavedMatch& saved = offered_;
    const bool second = saved.record.PlayOrder;
    const rules::PlayerScore& onTurn = second ? saved.record.Player2 : saved.record.Player1;
    host::Ui& ui = host_.ui;
    ui.SetText(ContinueGame, std::string(names_.player1) + " " +
                                 Decimal(saved.record.Player1.CurrentScore) + " \u00B7 " +
                                 names_.player2 + " " + Decimal(saved.record.Player2.CurrentScore));
    ui.SetText(ContinueTurn, FrameAndRoll(saved.GameRound, onTurn.StrikeBefore) + " \u00B7 " +
                                 (second ? names_.turn2 : names_.turn1));
    ui.SetColor(ContinueTurn, second ? kPlayer2Color : kPlayer1Color);
}

void MatchScreen::ShowScores() {
    host_.ui.SetText(Score1, Decimal(match_.Record.Player1.CurrentScore));
    host_.ui.SetText(Score2, Decimal(match_.Record.Player2.CurrentScore));
}

lane::RollOutcome MatchScreen::ScoreBall(const rules::RollCount& count) {
    match_.Score(count.fell);
    const rules::RollState& r = match_.rolls;
    const bool second = match_.Record.PlayOrder;
    ScoreBoard& board = second ? board2_ : board1_;
    const int cell =
        board.SetBoardScore(r.GameRound, r.FallCnt, r.FallCntBefore, match_.Record.OnTurn());
    SheetLeaves& leaves = second ? leaves2_ : leaves1_;
    leaves.Roll(cell, r.GameRound, count.standing);
    board.ShowSplits(leaves);
    // The top bar shows the roll at once: the match's last roll has no spin phase after it.
    ShowScores();
    // The turn moves here, before the new ball, so the ball takes the colour of the player
    // whose turn comes.
    const rules::MatchAdvance next = match_.Advance();
    if (const std::optional<std::string> mode = HistoryMode(); next.over && mode)
        finished_ = FinishedGame(host_.system.Today(), *mode, match_.Record.Player1.CurrentScore,
                                 board1_.Marks(), leaves1_);
    return {next.over, next.freshRack};
}

void MatchScreen::CloseBoard() {
    board1_.ScoreBoardSetDisable();
    board2_.ScoreBoardSetDisable();
}

host::Color MatchScreen::BallColor() const {
    return lane::BallColorFor(match_.Record.PlayOrder);
}

host::Color MatchScreen::BannerColor() const {
    return match_.Record.PlayOrder ? kSecondPlayerBanner : lane::kFrameBannerColor;
}

void MatchScreen::ShowResultFigures() {
    host::Ui& ui = host_.ui;
    const rules::PlayerScore& p1 = match_.Record.Player1;
    const rules::PlayerScore& p2 = match_.Record.Player2;
    ui.SetText(GradeNum, StarString);
    ui.SetText(ScoreNum1, Decimal(p1.CurrentScore));
    ui.SetText(ScoreNum2, Decimal(p2.CurrentScore));
    ui.SetText(StrikeNum1, Decimal(p1.Strike));
    ui.SetText(StrikeNum2, Decimal(p2.Strike));
    ui.SetText(SpareNum1, Decimal(p1.Spare));
    ui.SetText(SpareNum2, Decimal(p2.Spare));
    auto outcome = [&](host::Element e, std::int32_t mine, std::int32_t theirs) {
        ui.SetText(e, rules::MatchOutcome(mine, theirs));
        ui.SetColor(e, mine > theirs ? kWinColor : mine < theirs ? kLoseColor : kDrawColor);
    };
    outcome(Win1, p1.CurrentScore, p2.CurrentScore);
    outcome(Win2, p2.CurrentScore, p1.CurrentScore);
}

void MatchScreen::SaveOnLeave() {
    if (ResultChk) {
        rules::SavedBatch batch = rules::FinishedMatchBatch(files_);
        MatchLeft(batch);
        FinishedGameInto(batch);
        rules::WriteTogether(state_, batch);
    } else {
        rules::SaveMatchInProgress(state_, files_, rules::SavedMatchOf(match_, Level));
    }
}

void MatchScreen::OpenBoard() {
    board1_.ScoreBoardSetEnable();
    board2_.ScoreBoardSetEnable();
}

}  // namespace vellary::modes
