#pragma once

namespace vellary::screens {

// The four screens that request an interstitial when they open. Each screen's `interstitial`
// is its slot in the game's context (screens/AppContext.h): the advert the screen requested when it
// last opened, empty until then. The screens fill their slot; the menu only reads them.
enum class AdSlot { SinglePlay, AIPlay, DualPlay, ScoreCal };

// The slot's screen name ("SinglePlay", ...).
const char* SlotScreen(AdSlot slot);

inline constexpr AdSlot kAllAdSlots[] = {AdSlot::SinglePlay, AdSlot::AIPlay, AdSlot::DualPlay,
                                         AdSlot::ScoreCal};

}  // namespace vellary::screens
