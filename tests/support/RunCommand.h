#pragma once

#include <string>

namespace vellary::testsupport {

// What a shell command printed and how it ended.
struct CommandResult {
    int code = -1;  // the exit status; -1 when it did not exit (a signal)
    std::string out, err;
};

// Runs the command through sh, waiting for it, with stdout and stderr caught apart. Tests of
// the program's command line run it this way, as a player would from a terminal.
CommandResult RunCommand(const std::string& command);

// Whether xvfb-run is on the path: the tests that open a window run the game under it.
bool HasXvfbRun();

}  // namespace vellary::testsupport
