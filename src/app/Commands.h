#pragma once

#include <string>
#include <vector>

namespace vellary::app {

// The command line's modes. Each takes the arguments after the mode word (or all of them for
// the default modes) and returns the process exit code.
using Args = std::vector<std::string>;

int RunWindow(const Args& args);       // vellary [--screen NAME] [--data-dir DIR]
int RunHeadless(const Args& args);     // vellary --headless --script FILE ...
int RunSim(const Args& args);          // vellary sim ...
int RunView(const Args& args);         // vellary view --spin S --direction D --power P
int RunScreenshot(const Args& args);   // vellary --screenshot FILE --frames N [--screen NAME]
int RunBenchFrames(const Args& args);  // vellary --bench-frames N

}  // namespace vellary::app
