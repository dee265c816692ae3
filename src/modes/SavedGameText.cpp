#include "modes/SavedGameText.h"

#include <algorithm>

#include "rules/ScoreSheet.h"

namespace vellary::modes {

std::string FrameAndRoll(std::int32_t GameRound, bool tenthStrike) {
    // The cell the roll goes in tells its frame and which ball of the frame it is.
    const int cell = rules::ScoreSheet::CellOfRoll(GameRound, tenthStrike);
    const int frame = std::min(cell / 2, rules::ScoreSheet::kFrames - 1);
    return "Frame " + std::to_string(frame + 1) + ", roll " + std::to_string(cell - 2 * frame + 1);
}

}  // namespace vellary::modes
