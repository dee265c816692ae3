#pragma once

#include <cstdint>

namespace vellary::screens {

// The values the screens write into the game's InitialCheck (screens/AppContext.h), by where the
// player came from: the menu shows that screen's advert.
namespace left_screen {
inline constexpr std::int32_t kNothing = 0;
inline constexpr std::int32_t kSinglePlay = 1;
inline constexpr std::int32_t kDualPlay = 2;
inline constexpr std::int32_t kScoreCal = 3;
// The versus-computer game and the records screen share a value: the records screen is opened
// from the same menu row, and the menu then shows the versus-computer advert.
inline constexpr std::int32_t kAIPlay = 4;
inline constexpr std::int32_t kMyRecord = 4;
inline constexpr std::int32_t kSetting = 5;
}  // namespace left_screen

}  // namespace vellary::screens
