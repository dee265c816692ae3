#pragma once

#include <array>
#include <string>
#include <vector>

#include "host/Types.h"
#include "host/Ui.h"

namespace vellary::lane {

// The elements a throw works on, found by tag when the screen opens.
struct ThrowElements {
    host::Element SpinArrow, SpinPos, DirectionArrow, WindString, WindDirection, Frame;
    std::array<host::Element, 10> Frames{};  // "Frame1" .. "Frame10"
    host::Element Bonus;
    host::Element Score, StrikeNum, SpareNum, Back, BackNum, ShowBoard, BallSound;
    host::Element Replay;                     // "ReplayBtn": the last roll again
    host::Element BowlingSound;               // the screen's own sound source: the rolling sound
    std::array<host::Element, 5> WindMsgs{};  // by WindMessage
    std::array<host::Element, 6> Comments{};  // by Comment

    // Finds them all; the message elements and the banners are hidden as they are found, and
    // so are the restart, score-board and replay buttons.
    void Find(host::Ui& ui);
    // Every tag Find looks up (a scene that lacks one is refused), but the single player's
    // three score texts ("Score", "StrikeNum", "SpareNum"): a match shows its scores in texts
    // of its own and has none of them (they stay invalid there).
    static std::vector<std::string> Tags();
    static std::vector<std::string> SingleScoreTags() { return {"Score", "StrikeNum", "SpareNum"}; }
};

}  // namespace vellary::lane
