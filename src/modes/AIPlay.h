#pragma once

#include <cstdint>
#include <memory>

#include "modes/Computer.h"
#include "modes/MatchScreen.h"
#include "screens/AdSlots.h"

namespace vellary::modes {

// A ten-frame match against the computer. The player is player 1 and throws with the three
// touches; the computer is player 2 and stops the same meters by itself (modes/Computer.h). Its
// level follows the player's lifetime average of the single-player game, and the same level
// sets how fast the meters swing on both sides' turns. A finished match left through the menu
// button counts in the player's or the computer's wins.
class AIPlay : public MatchScreen {
  public:
    AIPlay(host::Host& host, screens::AppContext& app);

    std::shared_ptr<host::InterstitialAd>& interstitial =
        app_.Interstitial(screens::AdSlot::AIPlay);

    void Setup() override;
    host::HandlerTable Handlers() override;

    // --- Buttons ---
    void ContinueNoBtn();
    void YesBtnClk();

    // The computer's level for a lifetime average: 1 up to 100, 2 to 150, 3 to 200, 4 to 250,
    // 5 to 300, and 1 above 300.
    static std::int32_t LevelFor(std::int32_t AverageScore);

    Computer& Ai() { return computer_; }

    std::int32_t AverageScore = 0;
    std::int32_t YouWin = 0, AIWin = 0;  // as last written to their files
    bool AIPlayChk = false;              // the computer plays player 2's turns

  private:
    // The computer's turn: no touch throws and no restart button; the computer stops the
    // meters itself.
    bool ComputerOnTurn() const { return AIPlayChk && match_.PlayOrder; }
    bool PlayerThrows() const override { return !ComputerOnTurn(); }
    void AfterAimingPhase() override;
    // The computer waits while the leave panel (or its question) is up: its meters and its
    // throw hold until the panel is answered.
    bool AimingHolds() const override { return ComputerOnTurn() && throw_.CancelChk; }
    void MatchLeft(rules::SavedBatch& batch) override;
    std::optional<std::string> HistoryMode() const override { return "AIPlay"; }

    Computer computer_;
};

}  // namespace vellary::modes
