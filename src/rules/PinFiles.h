#pragma once

#include <string_view>

#include "rules/Leave.h"
#include "rules/SavedState.h"

// The pin files of a lane (rules/SavedFiles.h: prefix + k + ".txt", "1" standing, "0" down):
// the rack a continued game faces.
namespace vellary::rules {

// The rack the files hold: pin k stands unless its file holds 0 (a missing or damaged file
// reads as standing).
Leave ReadPinFiles(const SavedState& state, std::string_view prefix);

// The rack a count left, into the files, one file at a time; false when any was not written.
[[nodiscard]] bool WritePinFiles(SavedState& state, std::string_view prefix, const Leave& standing);

}  // namespace vellary::rules
