#include "screens/AdSlots.h"

namespace vellary::screens {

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

}  // namespace vellary::screens
