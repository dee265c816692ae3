#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vellary::app {

// One line of a headless script (see the README's "Scripts" section).
struct ScriptCommand {
    enum class Kind {
        Screen,    // screen NAME
        Frames,    // frames N
        Seconds,   // seconds S
        Dt,        // dt S
        Seed,      // seed N
        Down,      // down X Y
        Move,      // move X Y
        Up,        // up
        Touch,     // touch X Y
        Press,     // press NAME
        BackDown,  // back down
        BackUp,    // back up
        Back,      // back
        Keys,      // keys KEY... (word is what the frame sees typed)
        Dump,      // dump [FILE]
        Expect,    // expect PATH VALUE
    };
    Kind kind = Kind::Frames;
    int line = 0;            // 1-based
    std::string text;        // the line as written (for messages)
    std::string word;        // NAME, FILE or PATH
    double x = 0, y = 0;     // coordinates, or the number of a one-number command
    std::int64_t count = 0;  // frames N, seed N
    nlohmann::json value;    // expect VALUE
};

struct ScriptError {
    int line = 0;
    std::string message;  // what was expected
};

// Parses a whole script. On a bad line, false with the line and what was expected there.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, ScriptError& error);

}  // namespace vellary::app
