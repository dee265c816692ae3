#pragma once

#include <array>
#include <string>

namespace vellary::lane {

// The five wind messages, strongest first; the scene's tags carry the same names.
enum class WindMessage { Powerful, Strong, Normal, Weak, No };
inline constexpr std::array<const char*, 5> kWindMessageTags = {"PowerfulMsg", "StrongMsg",
                                                                "NormalMsg", "WeakMsg", "NoMsg"};

// What the spin meter announces when it stops: the wind itself (a whole number, positive to
// the right of the lane seen from the start spot), its arrows, its message and the number the
// player reads.
struct WindReading {
    float Wind = 0;
    std::string arrows;  // "▶" .. "▶▶▶▶", "◀" .. "◀◀◀◀", or one space for no wind
    WindMessage message = WindMessage::No;
    std::string text;  // the strength without sign, then " rpm": "23 rpm"
};

// The spin meter's value (0-1, a little beyond at its turns) read as wind: the wind rule of the
// lane, then bands of ten: above 30 powerful, above 20 strong, above 10 normal, above 0 weak,
// and the same to the left.
WindReading WindMsg(float Spin);

}  // namespace vellary::lane
