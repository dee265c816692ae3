#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vellary::app {

// Numbers as the command line and scripts write them, read strictly: the whole word is the
// number, with nothing before or after it ("10abc", " 5", "" and "0x10" are not numbers).

// A decimal number such as "3", "-0.25" or "1e-3", finite: "nan", "inf" and values beyond the
// double range ("1e999") are refused.
std::optional<double> ParseNumber(std::string_view text);

// A whole number such as "42" or "-7" within the 64-bit range; "2.5", "1e3" and "+5" are not.
std::optional<std::int64_t> ParseWhole(std::string_view text);

}  // namespace vellary::app
