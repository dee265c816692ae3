// vellary view --spin S --direction D --power P [--once] [--screenshot FILE --at SECONDS]
//
// Replays one roll of the lane in the window with the game's camera: the rack settles, the ball
// is launched with the throw's force and wind, and the camera follows the roll's timeline
// (home at z = -11 until 3 s, then (0, 3.5, t × 2 - 6.5) until 5 s, held until 8 s). Then the
// roll starts again, or the command ends with --once. With --screenshot the canvas at the given
// roll time is written as a PNG (fixed 1/60 s frames, so the picture is repeatable).

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "app/OptionTable.h"
#include "app/SimMemoryFiles.h"
#include "host/core/ContentPaths.h"
#include "host/physics/PhysicsScene.h"
#include "host/sdl/SdlBackend.h"
#include "lane/Lane.h"
#include "lane/Wind.h"
#include "rules/SavedState.h"

namespace vellary::app {

namespace {

constexpr float kSettleSeconds = 2.5f;  // the rack drops about 0.56 and must stand still

constexpr const char* kViewUsage =
    "usage: vellary view [--spin S] [--direction D] [--power P] [--once]\n"
    "                    [--screenshot FILE [--at SECONDS]]\n"
    "meters as the sim takes them (0-1, from -10 to 10 rolled as given; 0.5 each by default);\n"
    "--at: the roll time of the screenshot, 0 to 8 s (1 by default).\n";

}  // namespace

int RunView(const Args& args) {
    float spin = 0.5f, direction = 0.5f, power = 0.5f, shotAt = 1;
    std::string shotPath, dataDir;
    bool once = false;
    OptionTable table("vellary view", kViewUsage);
    table.Number("--spin", spin, -kMostMeterValue, kMostMeterValue)
        .Number("--direction", direction, -kMostMeterValue, kMostMeterValue)
        .Number("--power", power, -kMostMeterValue, kMostMeterValue)
        .Number("--at", shotAt, 0, 8)
        .Text("--screenshot", shotPath, "a file name")
        .Text("--data-dir", dataDir,
              "a folder")  // taken as the other modes take it; a roll saves nothing
        .Flag("--once", once);
    if (auto stop = table.Parse(args)) return *stop;
    once = once || !shotPath.empty();
    std::string error;

    host::SdlBackendOptions options;
    options.visible = shotPath.empty();
    options.canvasSizeTarget = !shotPath.empty();
    if (!shotPath.empty()) options.fixedDeltaTime = 1.0f / 60;
    auto backend = host::SdlBackend::Create(options, error);
    if (!backend) {
        std::fprintf(stderr, "vellary view: %s\n", error.c_str());
        return 1;
    }

    // The pin files a roll writes stay in memory, never in the player's saved game.
    SimMemoryFiles files;
    rules::SavedState state(files, "");

    host::PhysicsScene scene;
    backend->Sound().SetSourceLookup(
        [&scene](host::Element e) { return host::SoundSource{scene.ClipOf(e)}; });
    const std::string lanePath = host::ContentRoot() + "/scenes/Lane.json";
    const float wind = lane::WindFromSpin(spin);

    int code = 0;
    bool open = true;
    while (open) {
        scene.Clear();
        if (!scene.LoadLaneFile(lanePath, &error)) {
            std::fprintf(stderr, "vellary view: %s\n", error.c_str());
            return 1;
        }
        scene.SetCameraPosition(lane::kCameraHome);
        lane::Lane lane(scene, backend->GetAudio(), state, "/Pin");
        lane.GetPin();
        lane.GetSphere();
        // The rack and the ball settle before the throw, as they do while the player aims; the
        // pins' sounds count that time too, so the ball's first hit is heard.
        for (float t = 0; t < kSettleSeconds; t += 0.02f) {
            scene.Tick();
            lane.Frame(0.02f);
        }
        lane.Launch(direction, power, wind);

        bool shot = false;
        int framesDrawn = 0;
        const std::uint64_t rollStart = SDL_GetPerformanceCounter();
        while (open && lane.RollRunning()) {
            open = backend->BeginFrame();
            const float dt = backend->GetInput().DeltaTime();
            scene.Advance(dt);
            const float rollTime = lane.RollTime();
            scene.SetCameraPosition(lane::RollCameraPosition(rollTime));
            backend->DrawFrame(scene, nullptr);
            ++framesDrawn;
            if (!shotPath.empty() && !shot && rollTime >= shotAt) {
                shot = true;
                if (!backend->SaveScreenshot(shotPath)) {
                    std::fprintf(stderr, "vellary view: cannot write %s\n", shotPath.c_str());
                    code = 1;
                }
                open = false;
                break;
            }
            if (lane.RollFrame(dt, 0)) {
                const double seconds =
                    static_cast<double>(SDL_GetPerformanceCounter() - rollStart) /
                    static_cast<double>(SDL_GetPerformanceFrequency());
                std::printf("pins down: %d (drawn at %.1f frames per second)\n", lane.FallCnt,
                            seconds > 0 ? framesDrawn / seconds : 0);
                std::fflush(stdout);
            }
        }
        if (once) break;
    }
    return code;
}

}  // namespace vellary::app
