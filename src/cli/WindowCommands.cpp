// The window's modes: play, screenshot and the frame benchmark. All three run the game's own
// frame loop (Game) on the SDL2 backend; they differ in the window, the clock and what they
// report.
//   vellary [--screen NAME] [--data-dir DIR]
//   vellary --screenshot FILE --frames N [--screen NAME] [--data-dir DIR] [--draw whole|changes]
//   vellary --bench-frames N [--screen NAME] [--data-dir DIR] [--hidden]
//                           [--smoothing fxaa|msaa|none] [--draw whole|changes]

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameLoop.h"
#include "app/WindowSound.h"
#include "cli/Commands.h"
#include "cli/FrameBenchOptions.h"
#include "cli/OptionTable.h"
#include "host/core/DiskFiles.h"
#include "host/sdl/SdlBackend.h"
#include "lane/RollRecord.h"
#include "modes/Replay.h"
#include "tools/BenchPlay.h"
#include "tools/FrameBench.h"

namespace vellary::cli {

using app::ConnectSound;
using app::GameLoop;
using app::GameOptions;
using app::ScreenRegistry;
using tools::BenchPlay;
using tools::FrameBench;

namespace {

using Clock = std::chrono::steady_clock;

// The most frames a screenshot or a frame benchmark runs (about 4.6 hours of game time).
constexpr int kMostFrames = 1'000'000;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A scratch data folder for the modes that must not touch the player's saved game.
class ScratchDirectory {
  public:
    // A fresh private folder (mkdtemp): a name another user can guess could be a link there.
    ScratchDirectory() {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "vellary-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

struct WindowRun {
    GameOptions game;
    host::SdlBackendOptions backend;
};

// Without --data-dir the mode runs on the scratch folder, never on the player's saved game.
bool UseScratch(WindowRun& run, const ScratchDirectory& scratch, const char* mode) {
    if (!run.game.dataDirectory.empty()) return true;
    if (scratch.Path().empty()) {
        std::fprintf(stderr, "vellary%s: cannot make a scratch folder for the saved state\n", mode);
        return false;
    }
    run.game.dataDirectory = scratch.Path();
    return true;
}

// The options every window mode takes: the first screen and the data folder.
OptionTable CommonOptions(WindowRun& run) {
    OptionTable table("vellary", kCommandLineUsage);
    table
        .Choice("--screen", run.game.firstScreen, ScreenRegistry::GameScreenNames(),
                "a screen name")
        .Text("--data-dir", run.game.dataDirectory, "a folder");
    return table;
}

// A hidden window, 1/60 s frames and the canvas at its own size: the same picture each run.
void ForPictures(host::SdlBackendOptions& backend, bool drawUnchanged) {
    backend.visible = false;
    backend.vsync = false;
    backend.paced = false;
    backend.drawUnchanged = drawUnchanged;
    backend.keepPicture = true;
    backend.fixedDeltaTime = 1.0f / 60;
    backend.canvasSizeTarget = true;
    backend.governLaneSize = false;
}

std::unique_ptr<host::SdlBackend> OpenBackend(const host::SdlBackendOptions& options,
                                              const char* mode) {
    std::string error;
    auto backend = host::SdlBackend::Create(options, error);
    if (!backend) std::fprintf(stderr, "vellary%s: %s\n", mode, error.c_str());
    return backend;
}

}  // namespace

int RunWindow(const Args& args) {
    WindowRun run;
    if (auto stop = CommonOptions(run).Parse(args)) return *stop;
    if (run.game.dataDirectory.empty()) run.game.dataDirectory = host::SdlBackend::DataDirectory();
    auto backend = OpenBackend(run.backend, "");
    if (!backend) return 1;
    GameLoop game(*backend, run.game);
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
    std::string path;
    int frames = 1;
    bool whole = true;
    OptionTable table = CommonOptions(run);
    table.Text("--screenshot", path, "a file name").Whole("--frames", frames, 1, kMostFrames);
    AddDrawOption(table, whole);
    if (auto stop = table.Parse(args)) return *stop;
    // A picture that cannot be written is told before the frames are drawn.
    if (const std::string why = host::CheckOutputFile(path); !why.empty()) {
        std::fprintf(stderr, "vellary%s: cannot write %s\n", mode, why.c_str());
        return 1;
    }
    ScratchDirectory scratch;
    if (!UseScratch(run, scratch, mode)) return 1;
    // Each frame is drawn whole unless --draw changes asks for the game's own drawing.
    ForPictures(run.backend, whole);
    auto backend = OpenBackend(run.backend, mode);
    if (!backend) return 1;
    GameLoop game(*backend, run.game);
    ConnectSound(*backend, game);
    if (game.ScreenName().empty()) return 1;
    for (int i = 0; i < frames && !game.QuitRequested(); ++i) {
        backend->SetLook(game.Look());
        if (!backend->BeginFrame()) break;
        backend->LeaveOutDrawing(whole && i + 1 < frames);
        game.Frame();
    }
    if (const std::string why = backend->SaveScreenshot(path); !why.empty()) {
        std::fprintf(stderr, "vellary%s: cannot write %s\n", mode, why.c_str());
        return 1;
    }
    return 0;
}

int RunBenchFrames(const Args& args) {
    const char* mode = " --bench-frames";
    WindowRun run;
    FrameBench::Options benchOptions;
    OptionTable table = CommonOptions(run);
    AddFrameBenchOptions(table, benchOptions);
    if (auto stop = table.Parse(args)) return *stop;
    auto bench = FrameBench::From(benchOptions);
    if (!bench) return 2;  // the mode is chosen by --bench-frames, so it was given
    ScratchDirectory scratch;
    const bool scratchData = run.game.dataDirectory.empty();
    if (!UseScratch(run, scratch, mode)) return 1;
    if (scratchData) BenchPlay::PrepareDataDirectory(scratch.Path());
    bench->SetUp(run.backend);
    auto backend = OpenBackend(run.backend, mode);
    if (!backend) return 1;
    GameLoop game(*backend, run.game);
    ConnectSound(*backend, game);
    if (game.ScreenName().empty()) return 1;

    // On a play screen the benchmark throws by itself; its frames are split into aiming and
    // rolling ones as well.
    BenchPlay player(game);
    while (!bench->Done() && !game.QuitRequested()) {
        backend->SetLook(game.Look());
        if (!backend->BeginFrame()) break;
        const auto frameStart = Clock::now();
        game.Frame();
        const double total = Seconds(Clock::now() - frameStart);
        const double draw = backend->LastDrawSeconds();
        player.AfterFrame();
        bench->Record(
            {draw, std::max(0.0, total - draw), game.LastTiming().physics, game.LastTiming().update,
             !player.Plays()    ? -1
             : player.Rolling() ? 1
                                : 0},
            *backend);
    }
    bench->Print("screen " + game.ScreenName(), *backend, {"aiming", "rolling"});
    return 0;
}

ReplayEnd PlayReplay(host::SdlBackend& backend, const lane::RollRecord& roll,
                     const std::string& dataDirectory, const ReplayFrame& frame) {
    const char* mode = " view --replay";
    WindowRun run;
    run.game.firstScreen = "Replay";
    run.game.firstArgument = roll;
    run.game.dataDirectory = dataDirectory;
    ScratchDirectory scratch;
    if (!UseScratch(run, scratch, mode)) return ReplayEnd::NotOpened;
    GameLoop game(backend, run.game);
    auto* replay = dynamic_cast<modes::Replay*>(game.Controller());
    if (!replay) return ReplayEnd::NotOpened;  // the load failure is already printed
    while (!replay->Ended() && !game.QuitRequested()) {
        backend.SetLook(game.Look());
        if (!backend.BeginFrame()) return ReplayEnd::WindowClosed;
        game.Frame();
        if (!frame(*replay)) break;
    }
    return ReplayEnd::Played;
}

int RunViewReplay(const lane::RollRecord& roll, const std::string& shotPath, float shotAt,
                  const std::string& dataDirectory, float movingLane) {
    const char* mode = " view --replay";
    host::SdlBackendOptions options;
    options.movingLaneScale = movingLane;
    if (!shotPath.empty()) ForPictures(options, true);
    auto backend = OpenBackend(options, mode);
    if (!backend) return 1;
    int code = 0;
    const ReplayEnd end =
        PlayReplay(*backend, roll, dataDirectory, [&](const modes::Replay& replay) {
            if (shotPath.empty() || replay.RollTime() < shotAt) return true;
            if (const std::string why = backend->SaveScreenshot(shotPath); !why.empty()) {
                std::fprintf(stderr, "vellary%s: cannot write %s\n", mode, why.c_str());
                code = 1;
            }
            return false;
        });
    return end == ReplayEnd::NotOpened ? 1 : code;
}

}  // namespace vellary::cli
