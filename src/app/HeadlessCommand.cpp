#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Commands.h"
#include "app/OptionTable.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"

namespace vellary::app {

namespace {

// Without a script the game runs by itself for a while and prints where it ended up.
constexpr int kDefaultFrames = 600;  // 10 s at the headless 1/60 s

}  // namespace

// vellary --headless [--script FILE] [--data-dir DIR] [--screen NAME] [--frames N]
int RunHeadless(const Args& args) {
    bool headless = false;
    std::string script, screen = "MainMenu";
    GameOptions options;
    int frames = kDefaultFrames;
    OptionTable table("vellary", kCommandLineUsage);
    table.Flag("--headless", headless)
        .Text("--script", script, "a script file")
        .Text("--data-dir", options.dataDirectory, "a folder")
        .Text("--screen", screen, "a screen name")
        .Whole("--frames", frames, 0, kMostScriptFrames);
    if (auto stop = table.Parse(args)) return *stop;
    options.firstScreen = screen;

    std::string text;
    std::string name = script;
    if (script.empty()) {
        // The play command's run in a build without the window.
        std::cerr << "vellary: no window here; running " << screen << " headless for " << frames
                  << " frames and printing its state\n";
        text = "frames " + std::to_string(frames) + "\n";
        name = "(headless run)";
    } else {
        std::error_code ec;
        if (std::filesystem::is_directory(script, ec)) {
            std::cerr << "vellary: the script " << script << " is a folder, not a file\n";
            return kScriptBad;
        }
        std::ifstream in(script, std::ios::binary);
        std::ostringstream content;
        if (in) content << in.rdbuf();
        if (!in || in.bad()) {
            std::cerr << "vellary: cannot read the script " << script << "\n";
            return kScriptBad;
        }
        text = content.str();
    }
    return RunScript(text, name, std::move(options), std::cout, std::cerr);
}

}  // namespace vellary::app
