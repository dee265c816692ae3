#pragma once

#include <memory>

#include "host/Ads.h"

namespace vellary::kit {

// The four screens that request an interstitial when they open.
enum class AdSlot { SinglePlay, AIPlay, DualPlay, ScoreCal };

// Each play screen's static `interstitial`: the advert the screen requested when it last opened
// in this process, empty until then. The screens fill their slot; the menu only reads them.
// Lives for the whole process. A screen class binds its static to its slot:
//   static inline std::shared_ptr<InterstitialAd>& interstitial = Interstitial(AdSlot::DualPlay);
std::shared_ptr<host::InterstitialAd>& Interstitial(AdSlot slot);

// The slot's screen name ("SinglePlay", ...).
const char* SlotScreen(AdSlot slot);

inline constexpr AdSlot kAllAdSlots[] = {AdSlot::SinglePlay, AdSlot::AIPlay, AdSlot::DualPlay,
                                         AdSlot::ScoreCal};

}  // namespace vellary::kit
