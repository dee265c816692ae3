#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "host/Types.h"

namespace vellary::lane {

// How each player on a lane looks, by seat (0 the first; the single player sits in seat 0):
// whoever throws owns the colour.
struct PlayerLook {
    // The turn label, the spin needle and the direction arrow on the player's turn.
    host::Color colour;
    // The frame banner that pops up when the player's frame begins.
    host::Color banner;
    host::Color ball;
    // The top bar's label that points at the player's score, and the hand it shows on the
    // player's turn.
    const char* handTag;
    const char* hand;
};

// Every screen's players in their seats: the game's pink, light green, sky blue and lilac.
inline constexpr PlayerLook kPlayerLooks[] = {
    {{1, 0.31f, 0.64f, 1}, {1, 0.6f, 1, 1}, {1, 0.3f, 0.8f, 1}, "\u2190", "\u261C"},   // ←, ☜
    {{0.5f, 1, 0.3f, 1}, {0.6f, 1, 0.6f, 1}, {0.5f, 1, 0.3f, 1}, "\u2192", "\u261E"},  // →, ☞
    {{0.35f, 0.75f, 1, 1}, {0.6f, 0.85f, 1, 1}, {0.3f, 0.65f, 1, 1}, "Hand3", "\u261E"},  // ☞
    {{0.78f, 0.55f, 1, 1}, {0.85f, 0.7f, 1, 1}, {0.7f, 0.45f, 1, 1}, "Hand4", "\u261E"},
};
inline constexpr int kMostPlayers = static_cast<int>(std::size(kPlayerLooks));

// The look of the player in seat PlayOrder (0 the first).
inline constexpr const PlayerLook& LookOf(std::int32_t PlayOrder) {
    return kPlayerLooks[static_cast<std::size_t>(PlayOrder % kMostPlayers)];
}

// The first player's (and the single player's) ball and banner, and the second player's ball.
inline constexpr host::Color kFirstPlayerBall = kPlayerLooks[0].ball;
inline constexpr host::Color kSecondPlayerBall = kPlayerLooks[1].ball;
inline constexpr host::Color kFrameBannerColor = kPlayerLooks[0].banner;

}  // namespace vellary::lane
