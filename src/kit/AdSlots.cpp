#include "kit/AdSlots.h"

namespace vellary::kit {

std::shared_ptr<host::InterstitialAd>& Interstitial(AdSlot slot) {
    // Made on first use, so a screen's static reference never sees it unbuilt.
    static std::shared_ptr<host::InterstitialAd> slots[4];
    return slots[static_cast<int>(slot)];
}

const char* SlotScreen(AdSlot slot) {
    switch (slot) {
        case AdSlot::SinglePlay:
            return "SinglePlay";
        case AdSlot::AIPlay:
            return "AIPlay";
        case AdSlot::DualPlay:
            return "DualPlay";
        case AdSlot::ScoreCal:
            return "ScoreCal";
    }
    return "";
}

}  // namespace vellary::kit
