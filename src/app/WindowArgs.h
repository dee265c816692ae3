#pragma once

#include <optional>
#include <string>

#include "app/Commands.h"

namespace vellary::app {

// The value after a flag ("--frames 60" gives "60"); nothing when the flag is absent.
// error is set when the flag is the last word.
std::optional<std::string> FlagValue(const Args& args, const std::string& flag, std::string& error);
bool HasFlag(const Args& args, const std::string& flag);
// A number after a flag; fallback when absent; error set when it is not a number.
double FlagNumber(const Args& args, const std::string& flag, double fallback, std::string& error);

}  // namespace vellary::app
