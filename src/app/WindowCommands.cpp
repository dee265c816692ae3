// The window's modes: play, screenshot and the frame benchmark. All three run the game's own
// frame loop (Game) on the SDL2 backend; they differ in the window, the clock and what they
// report.
//   vellary [--screen NAME] [--data-dir DIR]
//   vellary --screenshot FILE --frames N [--screen NAME] [--data-dir DIR]
//   vellary --bench-frames N [--screen NAME] [--data-dir DIR] [--hidden] [--samples N]

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/BenchPlay.h"
#include "app/Commands.h"
#include "app/Game.h"
#include "app/OptionTable.h"
#include "host/sdl/SdlBackend.h"

namespace vellary::app {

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
    table.Text("--screen", run.game.firstScreen, "a screen name")
        .Text("--data-dir", run.game.dataDirectory, "a folder");
    return table;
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

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index =
        static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

}  // namespace

int RunWindow(const Args& args) {
    WindowRun run;
    if (auto stop = CommonOptions(run).Parse(args)) return *stop;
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
    std::string path;
    int frames = 1;
    OptionTable table = CommonOptions(run);
    table.Text("--screenshot", path, "a file name").Whole("--frames", frames, 1, kMostFrames);
    if (auto stop = table.Parse(args)) return *stop;
    ScratchDirectory scratch;
    if (!UseScratch(run, scratch, mode)) return 1;
    // A hidden window, 1/60 s frames and the canvas at its own size: the same picture each run.
    run.backend.visible = false;
    run.backend.vsync = false;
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
    if (!backend->SaveScreenshot(path)) {
        std::fprintf(stderr, "vellary%s: cannot write %s\n", mode, path.c_str());
        return 1;
    }
    return 0;
}

int RunBenchFrames(const Args& args) {
    const auto start = Clock::now();
    const char* mode = " --bench-frames";
    WindowRun run;
    int frames = 1;
    bool hidden = false;
    OptionTable table = CommonOptions(run);
    table.Whole("--bench-frames", frames, 1, kMostFrames)
        .Flag("--hidden", hidden)
        .Whole("--samples", run.backend.samples, 0, 16);
    if (auto stop = table.Parse(args)) return *stop;
    ScratchDirectory scratch;
    const bool scratchData = run.game.dataDirectory.empty();
    if (!UseScratch(run, scratch, mode)) return 1;
    if (scratchData) BenchPlay::PrepareDataDirectory(scratch.Path());
    // As fast as the machine draws: no vsync, a steady 1/60 s of game time per frame.
    run.backend.visible = !hidden;
    run.backend.vsync = false;
    run.backend.fixedDeltaTime = 1.0f / 60;
    run.backend.canvasSizeTarget = true;  // the canvas drawn at its own 720 × 1280
    auto backend = OpenBackend(run.backend, mode);
    if (!backend) return 1;
    Game game(*backend, run.game);
    ConnectSound(*backend, game);
    if (game.ScreenName().empty()) return 1;

    // On a play screen the benchmark throws by itself; its frames are split into aiming and
    // rolling ones as well.
    BenchPlay player(game);
    std::vector<double> gameWork, physics, update, drawing;
    std::vector<double> phaseWork[2], phaseDrawing[2];  // [0] aiming, [1] rolling
    gameWork.reserve(static_cast<std::size_t>(frames));
    double firstFrame = 0;
    const auto loopStart = Clock::now();
    for (int i = 0; i < frames && !game.QuitRequested(); ++i) {
        backend->SetLook(game.Look());
        if (!backend->BeginFrame()) break;
        const auto frameStart = Clock::now();
        game.Frame();
        const double total = Seconds(Clock::now() - frameStart);
        const double draw = backend->LastDrawSeconds();
        if (i == 0) firstFrame = Seconds(Clock::now() - start);
        drawing.push_back(draw);
        gameWork.push_back(std::max(0.0, total - draw));
        physics.push_back(game.LastTiming().physics);
        update.push_back(game.LastTiming().update);
        player.AfterFrame();
        phaseWork[player.Rolling()].push_back(gameWork.back());
        phaseDrawing[player.Rolling()].push_back(draw);
    }
    const double wall = Seconds(Clock::now() - loopStart);
    const auto ms = [](double s) { return s * 1000; };
    std::printf("screen %s, %zu frames at %dx%d (%d x multisampling)\n", game.ScreenName().c_str(),
                drawing.size(), host::kCanvasWidth, host::kCanvasHeight, backend->CanvasSamples());
    std::printf("game work (update, physics, UI)  p50 %.3f ms  p99 %.3f ms\n",
                ms(Percentile(gameWork, 0.5)), ms(Percentile(gameWork, 0.99)));
    std::printf("  of which physics               p50 %.3f ms  p99 %.3f ms\n",
                ms(Percentile(physics, 0.5)), ms(Percentile(physics, 0.99)));
    std::printf("  of which update                p50 %.3f ms  p99 %.3f ms\n",
                ms(Percentile(update, 0.5)), ms(Percentile(update, 0.99)));
    std::printf("drawing (submit, resolve, swap)  p50 %.3f ms  p99 %.3f ms\n",
                ms(Percentile(drawing, 0.5)), ms(Percentile(drawing, 0.99)));
    const char* phaseName[2] = {"aiming", "rolling"};
    for (int p = 0; p < 2; ++p) {
        if (phaseWork[p].empty() || phaseWork[1].empty()) continue;
        std::printf(
            "%-8s %5zu frames: game work p50 %.3f ms  p99 %.3f ms, drawing p50 %.3f ms  "
            "p99 %.3f ms\n",
            phaseName[p], phaseWork[p].size(), ms(Percentile(phaseWork[p], 0.5)),
            ms(Percentile(phaseWork[p], 0.99)), ms(Percentile(phaseDrawing[p], 0.5)),
            ms(Percentile(phaseDrawing[p], 0.99)));
    }
    std::printf("frames per second %.1f\n",
                wall > 0 ? static_cast<double>(drawing.size()) / wall : 0);
    std::printf("first frame drawn %.0f ms after start\n", ms(firstFrame));
    return 0;
}

}  // namespace vellary::app
