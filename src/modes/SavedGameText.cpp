#include "modes/SavedGameText.h"

namespace vellary::modes {

std::string FrameAndRoll(std::int32_t GameRound, bool tenthStrike) {
    int frame = 10;
    int roll = 3;
    if (GameRound < 20) {
        frame = GameRound / 2 + 1;
        roll = GameRound % 2 + 1;
    } else if (GameRound == 20 && tenthStrike) {
        roll = 2;
    }
    return "Frame " + std::to_string(frame) + ", roll " + std::to_string(roll);
}

}  // namespace vellary::modes
