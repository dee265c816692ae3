#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/Screen.h"
#include "lane/PlayerLooks.h"
#include "lane/ThrowCallbacks.h"
#include "modes/SavedPlay.h"
#include "modes/ScoreBoard.h"
#include "modes/SheetLeaves.h"
#include "rules/Match.h"
#include "rules/MatchSaves.h"
#include "screens/AdSlots.h"
#include "screens/AppContext.h"

namespace vellary::modes {

// The match as both match screens play it: one lane and one roll index, frames in turns
// (player 1's frame, then player 2's same frame), the per-roll score of the player on turn, a
// score sheet a player on one board, the turn hands "☜" / "☞", the result panel with its
// "Win", "Lose" and "Draw", a new match and the restore of a saved one, and the save when the
// screen is left. The players are held by number; both screens have two. The throws are the shared
// throw controller's; the versus-computer screen (AIPlay) and the two-player screen (DualPlay) add
// what only they do through the hooks below.
class MatchScreen : public SavedPlay {
  public:
    std::vector<std::string> RequiredTags() const override;

    // --- State, by the game's own names (tests read it) ---
    rules::Match& Game() { return match_; }
    // Player p's sheet, 0 the first.
    ScoreBoard& Board(int p) { return boards_[static_cast<std::size_t>(p)]; }

    std::int32_t Level = 1;  // star level 1-5; sets the meters' speed
    // How many of the screen's players bowl the next new match (all of them unless the screen
    // lets the players choose).
    int Bowlers = 0;

    // Whoever throws owns the colour (lane::kPlayerLooks): the turn label, the spin needle and
    // the direction arrow are pink on player 1's turn and light green on player 2's.
    static constexpr host::Color kPlayer1Color = lane::kPlayerLooks[0].colour;
    static constexpr host::Color kPlayer2Color = lane::kPlayerLooks[1].colour;
    // Player 2's frame banner is light green; player 1's the game's pink.
    static constexpr host::Color kSecondPlayerBanner = lane::kPlayerLooks[1].banner;
    // The result's outcomes, each its own colour: a win in amber, a loss dimmed, a draw plain.
    static constexpr host::Color kWinColor{1, 0.69f, 0.13f, 1};
    static constexpr host::Color kLoseColor{0.55f, 0.6f, 0.7f, 1};
    static constexpr host::Color kDrawColor{0.96f, 0.97f, 0.98f, 1};

    // One player as the screen names them; the look is their seat's (lane::kPlayerLooks).
    struct MatchPlayer {
        std::string name;  // "You", "Player 1"
        std::string turn;  // "Your turn", "Player 1's turn"
        lane::PlayerLook look = lane::kPlayerLooks[0];
    };
    // The players of a screen by their names and turn texts, each in the look of their seat.
    static std::vector<MatchPlayer> Seated(
        const std::vector<std::pair<std::string, std::string>>& namesAndTurns);

  protected:
    // files: the screen's saved-match set; slot: its advert; leftValue: what InitialCheck
    // becomes when the screen is left.
    // looks: one entry for each player of files.
    MatchScreen(host::Host& host, screens::AppContext& app, const rules::MatchFiles& files,
                screens::AdSlot slot, std::int32_t leftValue, std::vector<MatchPlayer> looks);

    // Screen start, the first steps both screens share: the elements (the restart button,
    // messages, banners and board button hidden), the closed board with empty sheets, the
    // saved-state files created where missing and the restart count read. The screen then
    // makes its own continue decision and ends with FinishSetup.
    void FindMatchElements();
    // Screen start, the last steps: the panels hidden, the lane's ball and rack, the advert.
    void FinishSetup();
    // A new match starts from the start values without Initialize (the versus-computer
    // screen's first match when nothing is offered): it still empties the sheets' files.
    void StartFreshMatch();
    // The continue prompt's two lines: the saved match's scores, and its frame, roll and whose
    // turn it was, in that player's colour.
    void ShowSavedMatch();
    // Restores Level from the saved files too (the two-player screen).
    virtual bool RestoresLevel() const { return false; }
    // A finished match is left: what else its save writes with the cleared match (the win
    // counts).
    virtual void MatchLeft(rules::SavedBatch&) {}
    // What the screen found in its saved-match set when it opened. A damaged set is told on the
    // continue prompt, without its continue button, and no file of it changes until a new
    // match starts.
    rules::SavedMatchOffer Offer = rules::SavedMatchOffer::None;
    // The mode a finished match's first player goes into the roll history as; nothing for a
    // match whose games stay out of it.
    virtual std::optional<std::string> HistoryMode() const { return std::nullopt; }

    // ThrowCallbacks, shared by both screens.
    rules::RollState& Rolls() override { return match_; }
    void ShowScores() override;
    void CloseBoard() override;
    host::Color BallColor() const override;
    host::Color BannerColor() const override;

    // The play screen's steps for two players.
    void RestoreGame() override;
    lane::RollOutcome ScoreBall(const rules::RollCount& count) override;
    void NewGame() override;
    void GameReady() override;
    bool CanContinue() const override { return Offer == rules::SavedMatchOffer::Offered; }
    void BeforeThrowFrame() override { ShowTurn(); }
    bool WithdrawOffer() override;
    void ShowResultFigures() override;
    rules::SavedBatch FinishedSave() override;
    void SaveOnLeave() override;
    std::string StartOverText() const override;
    void OpenBoard() override;

    void ShowStars();
    // The seats nobody bowls in this match are shown empty.
    virtual void ShowSeats() {}

    const rules::MatchFiles& files_;
    rules::Match match_;
    // The saved match as read when the screen opened, when it is offered.
    rules::SavedMatch offered_;
    // One a player, in their order.
    std::vector<ScoreBoard> boards_;
    std::vector<SheetLeaves> leaves_;
    // Each player's texts, found by their numbered tags ("Score1", "ScoreNum1", "StrikeNum1",
    // "SpareNum1", "Win1") and the hand's.
    struct PlayerElements {
        host::Element Score, ScoreNum, StrikeNum, SpareNum, Win, Direction;
    };
    std::vector<PlayerElements> players_;
    std::vector<MatchPlayer> looks_;
    host::Element WindMsg, Turn, ContinueTurn;

  private:
    // The hands, the turn label and the meters in the colour of the player on turn.
    void ShowTurn();
};

}  // namespace vellary::modes
