#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modes/DualPlay.h"
#include "screens/AdSlots.h"

namespace vellary::modes {

// A ten-frame match for three or four people on one phone. Before it they pick how many bowl
// and a difficulty of one to five stars; the frames go round them in turn, each in their seat's
// colour with their own ball and sheet, and the tenth frame is handed on to each in turn. The
// result names the winner and every player's place, a tie sharing its place. A match left
// through the menu button is saved ("P_" files) and offered again on the next visit. The star
// picker, the start, the continue and the new match are the two-player screen's.
class PartyPlay : public DualPlay {
  public:
    PartyPlay(host::Host& host, screens::AppContext& app);

    void Setup() override;
    host::HandlerTable Handlers() override;
    std::vector<std::string> RequiredTags() const override;

    // --- Buttons ---
    void MoreBtnClk();
    void FewerBtnClk();

    // Each player's place from the final scores: 1 and one more for every player ahead, so
    // players on the same score share their place.
    static std::vector<int> Places(const std::vector<std::int32_t>& scores);
    // "1st", "2nd", "3rd", "4th".
    static std::string PlaceName(int place);

    static constexpr int kFewestBowlers = 3;
    static constexpr int kMostBowlers = 4;

  private:
    void ShowSeats() override;
    void ShowResultFigures() override;
    void ShowPicker() override;

    host::Element PlayersNum;
};

}  // namespace vellary::modes
