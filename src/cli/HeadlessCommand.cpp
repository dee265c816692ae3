#include <iostream>

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "cli/Commands.h"
#include "cli/OptionTable.h"
#include "host/core/ContentPaths.h"
#include "host/core/DiskFiles.h"

namespace vellary::cli {

using app::GameOptions;
using app::kMostScriptFrames;
using app::kScriptBad;
using app::RunScript;
using app::ScreenRegistry;

namespace {

// Without a script the game runs by itself for a while and prints where it ended up.
constexpr int kDefaultFrames = 600;  // 10 s at the headless 1/60 s

}  // namespace

// vellary --headless [--script FILE] [--data-dir DIR] [--screen NAME] [--frames N] [--transcript]
//                    [--no-save]
int RunHeadless(const Args& args) {
    bool headless = false, transcript = false;
    std::string script, screen = "MainMenu";
    GameOptions options;
    int frames = kDefaultFrames;
    OptionTable table("vellary", kCommandLineUsage);
    table.Flag("--headless", headless)
        .Flag("--transcript", transcript)
        .Text("--script", script, "a script file")
        .Text("--data-dir", options.dataDirectory, "a folder")
        .Flag("--no-save", options.withoutSaving)
        .Choice("--screen", screen, ScreenRegistry::GameScreenNames(), "a screen name")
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
        // Only a regular file is read: a folder, a FIFO or a device is refused at once.
        if (const std::string why = host::ReadNamedFile(script, text); !why.empty()) {
            std::cerr << "vellary: cannot read the script: " << why << "\n";
            return kScriptBad;
        }
    }
    // Headless runs are checked work: a folder that cannot keep the saved state fails them,
    // unless they were told to keep nothing.
    const std::string folder =
        options.dataDirectory.empty() ? host::DefaultDataDirectory() : options.dataDirectory;
    if (folder.empty() && !options.withoutSaving) {
        std::cerr << "vellary: neither HOME nor XDG_DATA_HOME names a folder; give --data-dir "
                     "or --no-save\n";
        return 1;
    }
    if (const std::string why = options.withoutSaving ? "" : host::CheckDataFolder(folder);
        !why.empty()) {
        std::cerr << "vellary: cannot use the data folder: " << why << "\n";
        return 1;
    }
    return RunScript(text, name, std::move(options), std::cout, std::cerr,
                     transcript ? app::ScriptReport::Transcript : app::ScriptReport::Dumps);
}

}  // namespace vellary::cli
