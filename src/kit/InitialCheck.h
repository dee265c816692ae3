#pragma once

#include <cstdint>

namespace vellary::kit {

// Which screen the player left most recently, so the menu knows whose advert to show. The menu
// owns the value (MainMenu::InitialCheck is bound to it); every screen that returns to the
// menu writes one of these. 0 at process start, never reset, never saved.
inline std::int32_t InitialCheck = 0;

// The values the screens write, by where the player came from.
namespace left {
inline constexpr std::int32_t kNothing = 0;
inline constexpr std::int32_t kSinglePlay = 1;
inline constexpr std::int32_t kDualPlay = 2;
inline constexpr std::int32_t kScoreCal = 3;
// The versus-computer game and the records screen share a value: the records screen is opened
// from the same menu row, and the menu then shows the versus-computer advert.
inline constexpr std::int32_t kAIPlay = 4;
inline constexpr std::int32_t kMyRecord = 4;
inline constexpr std::int32_t kSetting = 5;
}  // namespace left

}  // namespace vellary::kit
