/*
 * Rounds the spin meter's value to a wind, picks a message from its strength, then takes the
 * arrows by message and sign.
 */
#include "lane/WindMsg.h"

#include <cmath>

#include "lane/Wind.h"

namespace vellary::lane {

namespace {

constexpr const char* kRight[5] = {"\u25B6\u25B6\u25B6\u25B6", "\u25B6\u25B6\u25B6", "\u25B6\u25B6",
                                   "\u25B6", " "};
constexpr const char* kLeft[5] = {"\u25C0\u25C0\u25C0\u25C0", "\u25C0\u25C0\u25C0", "\u25C0\u25C0",
                                  "\u25C0", " "};

}  // namespace

WindReading WindMsg(float Spin) {
    WindReading r;
    r.Wind = WindFromSpin(Spin);
    const float strength = std::fabs(r.Wind);
    if (strength > 30)
        r.message = WindMessage::Powerful;
    else if (strength > 20)
        r.message = WindMessage::Strong;
    else if (strength > 10)
        r.message = WindMessage::Normal;
    else if (strength > 0)
        r.message = WindMessage::Weak;
    else
        r.message = WindMessage::No;
    // The message's position is also the arrow index, so the enum and both tables must keep one
    // order: -25 is Strong, index 1, three left arrows.
    const int band = static_cast<int>(r.message);
    r.arrows = r.Wind > 0 ? kRight[band] : kLeft[band];
    r.text = std::to_string(static_cast<long>(strength)) + " rpm";
    return r;
}

}  // namespace vellary::lane
