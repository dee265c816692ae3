/*
 * Wraps std::from_chars so that text becomes a number only when the parse ends exactly at the last
 * character, and gives nothing otherwise.
 */
#include "app/NumberText.h"

#include <charconv>
#include <cmath>

namespace vellary::app {

std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // std::from_chars accepts "inf" and "nan" without an error, so finiteness is checked
    // separately.
    if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> ParseWhole(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

}  // namespace vellary::app
