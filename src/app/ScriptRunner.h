#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/GameLoop.h"

namespace vellary::app {

// Exit codes of a script run.
inline constexpr int kScriptPassed = 0;
inline constexpr int kScriptExpectFailed = 1;  // an expect found another value, a dump failed
inline constexpr int kScriptBad = 2;           // a bad line, or a command the game refused

// What a run prints to out: its dumps as JSON, or a transcript of the run (app/Transcript.h),
// its dumps as screens in it.
enum class ScriptReport { Dumps, Transcript };

// Runs a headless script (text read from fileName, which names it in messages) against a fresh
// game with the headless backend. Dumps go to out (or their file), messages to err. When the
// script writes no dump to out, the final state is dumped to out at the end.
//
// A failed expect prints "script FILE:LINE: expect failed: ..." (the line, the path, the
// expected and the found value, every byte that is not UTF-8 shown \xHH) and the script runs
// on: exit 1. A bad line, or a command the game refused, prints "script FILE:LINE: what was
// expected" and stops the run: exit 2. A dump that cannot be written names the file and why
// and stops the run: exit 1. In every case the state is still dumped at the end.
int RunScript(const std::string& text, const std::string& fileName, GameOptions options,
              std::ostream& out, std::ostream& err, ScriptReport report = ScriptReport::Dumps);

struct ScriptCommand;
// The same run for commands already parsed.
int RunCommands(const std::vector<ScriptCommand>& commands, const std::string& fileName,
                GameOptions options, std::ostream& out, std::ostream& err,
                ScriptReport report = ScriptReport::Dumps);

}  // namespace vellary::app
