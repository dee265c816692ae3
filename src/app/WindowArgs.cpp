/*
 * Searches the argument words from the left, so the first of a repeated flag counts; error is
 * written only on failure, so callers start with it empty.
 */
#include "app/WindowArgs.h"

#include <cstdlib>

namespace vellary::app {

std::optional<std::string> FlagValue(const Args& args, const std::string& flag,
                                     std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != flag) continue;
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        return args[i + 1];
    }
    return std::nullopt;
}

bool HasFlag(const Args& args, const std::string& flag) {
    for (const auto& a : args)
        if (a == flag) return true;
    return false;
}

double FlagNumber(const Args& args, const std::string& flag, double fallback, std::string& error) {
    const auto text = FlagValue(args, flag, error);
    if (!text) return fallback;
    char* end = nullptr;
    const double value = std::strtod(text->c_str(), &end);
    // strtod stops at the first character it cannot use, so "12x" is refused. Empty text needs its
    // own test: there end already equals the text's end.
    if (text->empty() || end != text->c_str() + text->size()) {
        error = flag + " needs a number, not \"" + *text + "\"";
        return fallback;
    }
    return value;
}

}  // namespace vellary::app
