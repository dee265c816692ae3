#pragma once

#include <iosfwd>
#include <string>

#include "app/Game.h"

namespace vellary::app {

// Exit codes of a script run.
inline constexpr int kScriptPassed = 0;
inline constexpr int kScriptExpectFailed = 1;  // an expect found another value
inline constexpr int kScriptBad = 2;           // a bad line, or a command the game refused

// Runs a headless script (text read from fileName, which names it in messages) against a fresh
// game with the headless backend. Dumps go to out (or their file), messages to err. When the
// script writes no dump to out, the final state is dumped to out at the end.
int RunScript(const std::string& text, const std::string& fileName, GameOptions options,
              std::ostream& out, std::ostream& err);

}  // namespace vellary::app
