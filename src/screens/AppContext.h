#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "host/Ads.h"
#include "host/Screen.h"
#include "screens/AdSlots.h"

namespace vellary::screens {

// What the game's screens share for as long as the game runs: which screen the player left
// most recently, so the menu knows whose advert to show (InitialCheck: 0 at the start, never
// reset, never saved; the values are screens::left_screen's), and each screen's advert slot, empty
// until the screen first opens. The game owns one and hands it to every screen it makes; a game
// started afresh (a test's, a script's) starts with a fresh one.
//
// The settings' switches are here too, so that every screen hears them at once: sound effects
// (SoundOn) and music (MusicOn), read from their files when the game starts and written by the
// settings screen; QuickRolls, a touch that ends a settled roll before its clock, and FollowBall,
// the camera riding behind the ball from the release (both off unless chosen).
struct AppContext {
    std::int32_t InitialCheck = 0;
    bool SoundOn = true;
    bool MusicOn = true;
    bool QuickRolls = false;
    bool FollowBall = false;
    std::array<std::shared_ptr<host::InterstitialAd>, std::size(kAllAdSlots)> interstitials;
    // What the next screen opened tells the player for its first seconds (a save that failed
    // as the last screen was left): a title and a line; nothing when the title is empty.
    std::string noticeTitle, noticeLine;
    // Why the first save that failed did ("" while none has): a headless run ends with it.
    std::string saveFailure;
    // The spare practice was opened from the records' statistics page, and goes back there.
    bool practiceFromRecords = false;

    std::shared_ptr<host::InterstitialAd>& Interstitial(AdSlot slot) {
        return interstitials[static_cast<std::size_t>(slot)];
    }
    const std::shared_ptr<host::InterstitialAd>& Interstitial(AdSlot slot) const {
        return interstitials[static_cast<std::size_t>(slot)];
    }
};

// A screen of the game: a controller that keeps the host and the game's context for its
// lifetime (both outlive it).
class AppScreen : public host::ScreenController {
  public:
    AppScreen(host::Host& host, AppContext& app) : host::ScreenController(host), app_(app) {}

  protected:
    AppContext& app_;
};

}  // namespace vellary::screens
