#pragma once

#include <string_view>

// What the screens tell the player about their saved state, in the same words everywhere.
namespace vellary::screens {

// A save that could not be made (a full or read-only disk): nothing of it was written.
inline constexpr std::string_view kNotSaved = "This game could not be saved";
// A finished game whose records were left alone: a record file is there but cannot be read.
inline constexpr std::string_view kRecordsUnread =
    "Your records could not be read, so this game was not added to them";
// A single-player game left to continue whose files cannot be read: kept as they are until a
// new game is saved over them.
inline constexpr std::string_view kSavedGameUnread = "Your saved game could not be read";

}  // namespace vellary::screens
