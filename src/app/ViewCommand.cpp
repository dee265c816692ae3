// vellary view --spin S --direction D --power P [--once] [--screenshot FILE --at SECONDS]
//
// Replays one roll of the lane in the window with the game's camera, through the lane's roll
// driver as the game and the simulator roll: the rack lands for 2 s, the ball is launched with
// the throw's force and wind, and the camera follows the roll's timeline (home at z = -11 until
// 3 s, then (0, 3.5, t × 2 - 6.5) until 5 s, held until 8 s). Then the
// roll starts again, or the command ends with --once. With --screenshot the canvas at the given
// roll time is written as a PNG (fixed 1/60 s frames, so the picture is repeatable). With
// --bench-frames N the rolls are drawn as fast as the machine can for N frames, each roll
// followed by its replay as the play screens show it (with --replay, the replays alone), and
// the frame benchmark's figures printed.

#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/FrameBench.h"
#include "app/OptionTable.h"
#include "host/MemoryFiles.h"
#include "host/core/ContentPaths.h"
#include "host/core/DiskFiles.h"
#include "host/physics/PhysicsScene.h"
#include "host/sdl/SdlBackend.h"
#include "host/ui/SceneFile.h"
#include "lane/Lane.h"
#include "lane/RollDriver.h"
#include "lane/RollRecord.h"
#include "lane/Wind.h"
#include "modes/Replay.h"
#include "rules/SavedState.h"

namespace vellary::app {

namespace {

constexpr const char* kViewUsage =
    "usage: vellary view [--spin S] [--direction D] [--power P] [--once | --replay]\n"
    "                    [--screenshot FILE [--at SECONDS]]\n"
    "                    [--bench-frames N [--hidden] [--smoothing fxaa|msaa|none]\n"
    "                     [--draw whole|changes] [--moving-lane SHARE] [--compare]]\n"
    "meters as the sim takes them (0-1, from -10 to 10 rolled as given; 0.5 each by default);\n"
    "--at: the roll time of the screenshot, 0 to 8 s (1 by default);\n"
    "--replay: the game's replay of the roll (pin cam, readout), as the replay button shows it.\n";

}  // namespace

int RunView(const Args& args) {
    float spin = 0.5f, direction = 0.5f, power = 0.5f, shotAt = 1;
    std::string shotPath, dataDir;
    bool once = false, replay = false, compare = false;
    OptionTable table("vellary view", kViewUsage);
    table.Number("--spin", spin, -kMostMeterValue, kMostMeterValue)
        .Number("--direction", direction, -kMostMeterValue, kMostMeterValue)
        .Number("--power", power, -kMostMeterValue, kMostMeterValue)
        .Number("--at", shotAt, 0, 8)
        .Text("--screenshot", shotPath, "a file name")
        // Taken as the other modes take it; a roll saves nothing.
        .Text("--data-dir", dataDir, "a folder")
        .Flag("--once", once)
        .Flag("--replay", replay)
        .Flag("--compare", compare);
    FrameBench::Options benchOptions;
    FrameBench::AddOptions(table, benchOptions);
    if (auto stop = table.Parse(args)) return *stop;
    auto bench = FrameBench::From(benchOptions);
    if (const std::string why = shotPath.empty() ? "" : host::CheckOutputFile(shotPath);
        !why.empty()) {
        std::fprintf(stderr, "vellary view: cannot write %s\n", why.c_str());
        return 1;
    }
    const lane::RollRecord record =
        lane::PlainRoll(spin, direction, power, lane::WindFromSpin(spin));
    if (replay) {
        if (once || (bench && !shotPath.empty())) {
            std::fprintf(stderr,
                         "vellary view: --replay plays once, and takes either --screenshot or "
                         "--bench-frames\n%s",
                         kViewUsage);
            return kBadCommandLine;
        }
        if (!bench)
            return RunViewReplay(record, shotPath, shotAt, dataDir, benchOptions.movingLane);
    }
    if (compare && !bench) {
        std::fprintf(stderr, "vellary view: --compare goes with --bench-frames\n%s", kViewUsage);
        return kBadCommandLine;
    }
    once = once || !shotPath.empty();
    std::string error;

    host::SdlBackendOptions options;
    options.visible = shotPath.empty();
    options.canvasSizeTarget = !shotPath.empty();
    if (!shotPath.empty()) {
        options.fixedDeltaTime = 1.0f / 60;
        options.paced = false;
        options.keepPicture = true;
        options.drawUnchanged = benchOptions.whole;
        options.movingLaneScale = benchOptions.movingLane;
    }
    if (bench) bench->SetUp(options);
    auto backend = host::SdlBackend::Create(options, error);
    if (!backend) {
        std::fprintf(stderr, "vellary view: %s\n", error.c_str());
        return 1;
    }

    // The pin files a roll writes stay in memory, never in the player's saved game.
    host::MemoryFiles files;
    rules::SavedState state(files, "");

    // The play screen's own view of the lane: the camera looks where the game's does.
    host::ScreenLook playLook;
    {
        const std::string playScene = host::ContentRoot() + "/scenes/SinglePlay.json";
        host::ScreenLook look;
        const auto text = host::DiskFiles().ReadAllText(playScene);
        nlohmann::json parsed =
            text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (parsed.is_discarded() || !host::ReadScreenLook(parsed, look, error)) {
            std::fprintf(stderr, "vellary view: cannot read the camera of %s\n", playScene.c_str());
            return 1;
        }
        playLook = look;
        backend->SetLook(look);
    }

    host::PhysicsScene scene;
    backend->Sound().SetSourceLookup(
        [&scene](host::Element e) { return host::SoundSource{scene.ClipOf(e)}; });
    const std::string lanePath = host::ContentRoot() + "/scenes/Lane.json";
    const float wind = lane::WindFromSpin(spin);

    // With --compare the rolls take turns at the ways of drawing, each way measured apart.
    struct Way {
        const char* name;
        bool whole, laneInParts;
        float movingLane;
    };
    const std::vector<Way> ways = {
        {"every frame all of it", true, false, 1},
        {"only what changed", false, true, 1},
        {"... moving lane at 3/4 size", false, true, 0.75f},
        {"... moving lane at 1/2 size", false, true, 0.5f},
    };
    std::vector<FrameBench> wayBenches;
    if (bench && compare)
        for (std::size_t i = 0; i < ways.size(); ++i)
            wayBenches.push_back(*FrameBench::From(benchOptions));
    int rolls = 0;
    // The replay's frames before its pin cam are the camera at home too.
    enum Phase { kHome, kRunning, kCloseUp, kPinCam };
    const std::vector<std::string> phases = {"camera home", "camera running", "close-up",
                                             "pin cam"};
    // Every way gets the same whole rolls: the comparison ends only after a round in which each
    // way had its turn, once the frames asked for are drawn.
    long framesDrawn = 0;
    const auto note = [&](std::size_t way, int phase) {
        const FrameBench::Frame drawn{backend->LastDrawSeconds(), 0, 0, 0, phase};
        ++framesDrawn;
        if (!wayBenches.empty()) {
            wayBenches[way].Record(drawn, *backend);
            bench->Record(drawn, *backend);
            return true;
        }
        return !(bench && bench->Record(drawn, *backend));
    };

    int code = 0;
    bool open = true;
    while (open) {
        const std::size_t way = rolls++ % ways.size();
        if (!wayBenches.empty()) {
            if (way == 0 && framesDrawn >= benchOptions.frames) break;
            backend->SetDrawing(ways[way].whole, ways[way].laneInParts, ways[way].movingLane);
        }
        if (replay) {
            // The replays alone, as the replay button shows them.
            open = PlayReplay(*backend, record, dataDir,
                              [&](const modes::Replay& shown) {
                                  return open = note(way, shown.PinCam() ? kPinCam : kHome);
                              }) == ReplayEnd::Played &&
                   open;
            continue;
        }
        scene.Clear();
        if (!scene.LoadLaneFile(lanePath, &error)) {
            std::fprintf(stderr, "vellary view: %s\n", error.c_str());
            return 1;
        }
        scene.SetCameraPosition(lane::kCameraHome);
        lane::Lane lane(scene, backend->GetAudio(), state, "/Pin");
        lane::RollDriver roll(scene, lane);
        roll.Rack();
        // The rack lands off screen, in the frames the simulator gives it, pin sounds ticking.
        roll.Idle(lane::kAimSeconds, [&scene](float& dt) {
            dt = 1.0f / 60;
            scene.Advance(dt);
            return true;
        });

        bool shot = false;
        int rollFrames = 0;
        const std::uint64_t rollStart = SDL_GetPerformanceCounter();
        const lane::RollDriver::HostFrame frame = [&](float& dt) {
            open = backend->BeginFrame();
            dt = backend->GetInput().DeltaTime();
            if (open) scene.Advance(dt);
            return open;
        };
        const lane::RollDriver::HostDraw draw = [&] {
            scene.SetCameraPosition(
                lane::RollCameraPosition(roll.TimerFire, scene.CameraPosition()));
            // A screenshot drawn whole needs only its own frame drawn.
            backend->LeaveOutDrawing(!shotPath.empty() && options.drawUnchanged &&
                                     roll.TimerFire < shotAt);
            backend->DrawFrame(scene, nullptr);
            ++rollFrames;
            if (!note(way, roll.TimerFire <= 3   ? kHome
                           : roll.TimerFire <= 5 ? kRunning
                                                 : kCloseUp)) {
                open = false;
                return open;
            }
            if (!shotPath.empty() && !shot && roll.TimerFire >= shotAt) {
                shot = true;
                if (const std::string why = backend->SaveScreenshot(shotPath); !why.empty()) {
                    std::fprintf(stderr, "vellary view: cannot write %s\n", why.c_str());
                    code = 1;
                }
                open = false;
            }
            return open;
        };
        // The whole 8 s, as the game shows them: the camera's run and the comment take their time.
        if (roll.Play(direction, power, wind, 0, frame, false, draw)) {
            const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - rollStart) /
                                   static_cast<double>(SDL_GetPerformanceFrequency());
            std::printf("pins down: %d (drawn at %.1f frames per second)\n", lane.FallCnt,
                        seconds > 0 ? rollFrames / seconds : 0);
            std::fflush(stdout);
            // The benchmark sees the roll again as the play screens' replay shows it.
            if (bench && open) {
                open = PlayReplay(*backend, record, dataDir,
                                  [&](const modes::Replay& shown) {
                                      return open = note(way, shown.PinCam() ? kPinCam : kHome);
                                  }) == ReplayEnd::Played &&
                       open;
                backend->SetLook(playLook);
            }
        }
        if (once) break;
    }
    if (bench) bench->Print(replay ? "replay" : "roll and its replay", *backend, phases);
    if (!wayBenches.empty())
        std::printf("each way of drawing: %d rolls%s\n", rolls / static_cast<int>(ways.size()),
                    replay ? " replayed" : " and their replays");
    for (std::size_t i = 0; i < wayBenches.size(); ++i)
        wayBenches[i].PrintLine(ways[i].name, phases);
    return code;
}

}  // namespace vellary::app
