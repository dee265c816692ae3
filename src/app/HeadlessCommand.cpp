#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "app/Commands.h"
#include "app/ScriptRunner.h"

namespace vellary::app {

namespace {

constexpr const char* kUsage =
    "usage: vellary --headless [--script FILE] [--data-dir DIR] [--screen NAME] [--frames N]\n";

// Without a script the game runs by itself for a while and prints where it ended up.
constexpr int kDefaultFrames = 600;  // 10 s at the headless 1/60 s

}  // namespace

// vellary --headless --script FILE [--data-dir DIR] [--screen NAME]
int RunHeadless(const Args& args) {
    const std::set<std::string> valued = {"--script", "--data-dir", "--screen", "--frames"};
    std::string script, dataDir, screen = "MainMenu", frames;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") continue;
        if (!valued.count(a)) {
            std::fprintf(stderr, "vellary: unknown option \"%s\"\n%s", a.c_str(), kUsage);
            return kScriptBad;
        }
        // A flag where the value should be means the value was left out.
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
            std::fprintf(stderr, "vellary: %s needs a value\n%s", a.c_str(), kUsage);
            return kScriptBad;
        }
        const std::string& v = args[++i];
        if (a == "--script") script = v;
        if (a == "--data-dir") dataDir = v;
        if (a == "--screen") screen = v;
        if (a == "--frames") frames = v;
    }

    GameOptions options;
    options.firstScreen = screen;
    options.dataDirectory = dataDir;

    std::string text;
    std::string name = script;
    if (script.empty()) {
        // The play command's run in a build without the window.
        int count = kDefaultFrames;
        if (!frames.empty()) {
            try {
                count = std::stoi(frames);
            } catch (const std::exception&) {
                count = -1;
            }
            if (count < 0) {
                std::fprintf(stderr, "vellary: --frames needs a whole number, not \"%s\"\n",
                             frames.c_str());
                return kScriptBad;
            }
        }
        std::fprintf(stderr,
                     "vellary: no window here; running %s headless for %d frames and printing "
                     "its state\n",
                     screen.c_str(), count);
        text = "frames " + std::to_string(count) + "\n";
        name = "(headless run)";
    } else {
        std::ifstream in(script, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "vellary: cannot read the script %s\n", script.c_str());
            return kScriptBad;
        }
        std::ostringstream content;
        content << in.rdbuf();
        text = content.str();
    }
    return RunScript(text, name, std::move(options), std::cout, std::cerr);
}

}  // namespace vellary::app
