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
        Pad,       // pad BUTTON (count is the host::PadButton)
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

// The ranges a script's numbers must lie in. A frame count or a time beyond them is a typing
// slip that would run for hours; a frame time below 0.1 ms stops the game's clock moving.
inline constexpr std::int64_t kMostScriptFrames = 1'000'000;  // frames N: 0 to this
inline constexpr double kMostScriptSeconds = 3600;            // seconds S: 0 to this
inline constexpr float kLeastFrameTime = 1e-4f;               // dt S: this to 1 s
inline constexpr float kMostFrameTime = 1;
inline constexpr double kMostCoordinate = 100'000;  // down/move/touch X Y: canvas pixels, ±this
// An expect VALUE nested deeper than this (arrays and objects) is a bad line: no dump goes so
// deep, and reading it must not exhaust the stack.
inline constexpr int kMostValueDepth = 64;

struct ScriptError {
    int line = 0;
    std::string message;  // what was expected
};

// Parses a whole script (a UTF-8 byte-order mark at its start is skipped). On a bad line, false
// with the line and what was expected there.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, ScriptError& error);

}  // namespace vellary::app
