// The window's modes: play, screenshot and the frame benchmark. All three run the game's own
// frame loop (Game) on the SDL2 backend; they differ in the window, the clock and what they
// report.
//   vellary [--screen NAME] [--data-dir DIR]
//   vellary --screenshot FILE --frames N [--screen NAME] [--data-dir DIR]
//   vellary --bench-frames N [--screen NAME] [--data-dir DIR] [--hidden]
//                         [--smoothing fxaa|msaa|none]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "app/FrameBench.h"
#include "app/Game.h"
#include "app/WindowArgs.h"
#include "host/sdl/SdlBackend.h"

namespace vellary::app {

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A scratch data folder for the modes that must not touch the player's saved game.
class ScratchDirectory {
  public:
    ScratchDirectory() {
        std::error_code ec;
        path_ = (std::filesystem::temp_directory_path(ec) /
                 ("vellary-" + std::to_string(Clock::now().time_since_epoch().count())))
                    .string();
        std::filesystem::create_directories(path_, ec);
    }
    ~ScratchDirectory() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

struct WindowRun {
    GameOptions game;
    host::SdlBackendOptions backend;
};

// Reads --screen and --data-dir; false (message printed) on a malformed command line.
bool ReadCommon(const Args& args, const char* mode, WindowRun& run) {
    std::string error;
    if (auto screen = FlagValue(args, "--screen", error)) run.game.firstScreen = *screen;
    if (auto dir = FlagValue(args, "--data-dir", error)) run.game.dataDirectory = *dir;
    if (!error.empty()) {
        std::fprintf(stderr, "vellary%s: %s\n", mode, error.c_str());
        return false;
    }
    return true;
}

// Sounds come from the element's own source: a UI element's clip with its loop and volume, or
// a 3D body's (a pin's impact sound).
void ConnectSound(host::SdlBackend& backend, const Game& game) {
    backend.Sound().SetSourceLookup([&game](host::Element e) {
        if (const host::UiElement* element = game.Ui().Get(e))
            return host::SoundSource{element->clip, element->loop, element->volume};
        return host::SoundSource{game.Physics().ClipOf(e)};
    });
}

std::unique_ptr<host::SdlBackend> OpenBackend(const host::SdlBackendOptions& options,
                                              const char* mode) {
    std::string error;
    auto backend = host::SdlBackend::Create(options, error);
    if (!backend) std::fprintf(stderr, "vellary%s: %s\n", mode, error.c_str());
    return backend;
}

int FramesFrom(const Args& args, const char* flag, const char* mode, int& frames) {
    std::string error;
    const double value = FlagNumber(args, flag, 1, error);
    if (!error.empty() || value < 1) {
        std::fprintf(stderr, "vellary%s: %s\n", mode,
                     error.empty() ? "the frame count must be 1 or more" : error.c_str());
        return 2;
    }
    frames = static_cast<int>(value);
    return 0;
}

}  // namespace

int RunWindow(const Args& args) {
    WindowRun run;
    if (!ReadCommon(args, "", run)) return 2;
    if (run.game.dataDirectory.empty()) run.game.dataDirectory = host::SdlBackend::DataDirectory();
    auto backend = OpenBackend(run.backend, "");
    if (!backend) return 1;
    Game game(*backend, run.game);
    ConnectSound(*backend, game);
    if (game.ScreenName().empty()) return 1;  // the load failure is already printed
    while (!game.QuitRequested()) {
        backend->SetLook(game.Look());
        if (!backend->BeginFrame()) break;
        game.Frame();
    }
    return 0;
}

int RunScreenshot(const Args& args) {
    const char* mode = " --screenshot";
    WindowRun run;
    if (!ReadCommon(args, mode, run)) return 2;
    std::string error;
    const auto path = FlagValue(args, "--screenshot", error);
    int frames = 1;
    if (!path || !error.empty()) {
        std::fprintf(stderr, "vellary%s: --screenshot needs a file name\n", mode);
        return 2;
    }
    if (int code = FramesFrom(args, "--frames", mode, frames)) return code;
    ScratchDirectory scratch;
    if (run.game.dataDirectory.empty()) run.game.dataDirectory = scratch.Path();
    // A hidden window, 1/60 s frames and the canvas at its own size: the same picture each run.
    run.backend.visible = false;
    run.backend.vsync = false;
    run.backend.paced = false;
    run.backend.drawUnchanged = true;
    run.backend.keepPicture = true;
    run.backend.fixedDeltaTime = 1.0f / 60;
    run.backend.canvasSizeTarget = true;
    auto backend = OpenBackend(run.backend, mode);
    if (!backend) return 1;
    Game game(*backend, run.game);
    ConnectSound(*backend, game);
    if (game.ScreenName().empty()) return 1;
    for (int i = 0; i < frames && !game.QuitRequested(); ++i) {
        backend->SetLook(game.Look());
        if (!backend->BeginFrame()) break;
        game.Frame();
    }
    if (!backend->SaveScreenshot(*path)) {
        std::fprintf(stderr, "vellary%s: cannot write %s\n", mode, path->c_str());
        return 1;
    }
    return 0;
}

int RunBenchFrames(const Args& args) {
    const char* mode = " --bench-frames";
    WindowRun run;
    if (!ReadCommon(args, mode, run)) return 2;
    std::string error;
    auto bench = FrameBench::FromArgs(args, error);
    if (!bench) {
        std::fprintf(stderr, "vellary%s: %s\n", mode, error.c_str());
        return 2;
    }
    ScratchDirectory scratch;
    if (run.game.dataDirectory.empty()) run.game.dataDirectory = scratch.Path();
    bench->SetUp(run.backend);
    auto backend = OpenBackend(run.backend, mode);
    if (!backend) return 1;
    Game game(*backend, run.game);
    ConnectSound(*backend, game);
    if (game.ScreenName().empty()) return 1;

    while (!bench->Done() && !game.QuitRequested()) {
        backend->SetLook(game.Look());
        if (!backend->BeginFrame()) break;
        const auto frameStart = Clock::now();
        game.Frame();
        const double total = Seconds(Clock::now() - frameStart);
        const double draw = backend->LastDrawSeconds();
        bench->Record({draw, std::max(0.0, total - draw), game.LastTiming().physics,
                       game.LastTiming().update},
                      *backend);
    }
    bench->Print("screen " + game.ScreenName(), *backend);
    return 0;
}

}  // namespace vellary::app
