#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modes/MatchScreen.h"
#include "screens/AdSlots.h"

namespace vellary::modes {

// A ten-frame match for two people on one phone, taking turns. Before it they pick a
// difficulty of one to five stars, which sets how fast the three meters swing; a match left
// through the menu button is saved with its level and offered again on the next visit.
class DualPlay : public MatchScreen {
  public:
    DualPlay(host::Host& host, screens::AppContext& app);

    std::shared_ptr<host::InterstitialAd>& interstitial =
        app_.Interstitial(screens::AdSlot::DualPlay);

    void Setup() override;
    host::HandlerTable Handlers() override;
    std::vector<std::string> RequiredTags() const override;

    // --- Buttons ---
    void PlusBtnClk();
    void MinusBtnClk();
    void YesBtnClk();
    void ContinueNoBtn();
    void ContinueYesBtn();

    std::string StarString2 = "\u2605";  // the picker's stars

  protected:
    // A match of people on one phone with its own files and players (the party's).
    DualPlay(host::Host& host, screens::AppContext& app, const rules::MatchFiles& files,
             std::vector<MatchPlayer> players);
    // The picker's choices as they stand.
    virtual void ShowPicker();

    host::Element SelectStar, StarNum;

  private:
    bool RestoresLevel() const override { return true; }
};

}  // namespace vellary::modes
