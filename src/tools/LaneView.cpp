#include "tools/LaneView.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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
#include "rules/SavedState.h"

namespace vellary::tools {

int RunLaneView(const LaneViewOptions& view) {
    const float spin = view.spin, direction = view.direction, power = view.power;
    const float shotAt = view.shotAt;
    const std::string& shotPath = view.shotPath;
    const bool compare = view.compare;
    const FrameBench::Options& benchOptions = view.bench;
    auto bench = FrameBench::From(benchOptions);
    const bool once = view.once || !shotPath.empty();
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
        options.governLaneSize = false;
        options.smoothing = benchOptions.smoothing;  // a picture to set beside another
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
        bool governed, settled;
    };
    const std::vector<Way> ways = {
        {"every frame all of it", true, false, 1, false, false},
        {"only what changed", false, true, 1, false, false},
        {"... moving lane at 3/4 size", false, true, 0.75f, false, false},
        {"... moving lane at 1/2 size", false, true, 0.5f, false, false},
        {"... 3/4, cuts and busy settled", false, true, 0.75f, false, true},
        {"... and smaller while late", false, true, 0.75f, true, true},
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
    const lane::RollRecord record =
        lane::PlainRoll(spin, direction, power, lane::WindFromSpin(spin));
    // The play screens' replay of the roll, its frames noted by way and camera.
    bool open = true;
    const auto replay = [&](std::size_t way) {
        open = view.replay && view.replay(*backend, record, [&](bool pinCam) {
            return open = note(way, pinCam ? kPinCam : kHome);
        }) && open;
    };

    int code = 0;
    while (open) {
        const std::size_t way = rolls++ % ways.size();
        if (!wayBenches.empty()) {
            if (way == 0 && framesDrawn >= benchOptions.frames) break;
            backend->SetDrawing(ways[way].whole, ways[way].laneInParts, ways[way].movingLane,
                                ways[way].governed, ways[way].settled);
        }
        if (view.replayOnly) {
            replay(way);
            continue;
        }
        scene.Clear();
        if (!scene.LoadLaneFile(lanePath, &error)) {
            std::fprintf(stderr, "vellary view: %s\n", error.c_str());
            return 1;
        }
        scene.SetCameraPosition(lane::kCameraHome);
        lane::Lane lane(scene, backend->GetAudio());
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
        if (const auto count = roll.Play(direction, power, wind, frame, false, draw)) {
            const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - rollStart) /
                                   static_cast<double>(SDL_GetPerformanceFrequency());
            std::printf("pins down: %d (drawn at %.1f frames per second)\n", count->fell,
                        seconds > 0 ? rollFrames / seconds : 0);
            std::fflush(stdout);
            // The benchmark sees the roll again as the play screens' replay shows it.
            if (bench && open) {
                replay(way);
                backend->SetLook(playLook);
            }
        }
        if (once) break;
    }
    if (bench) bench->Print(view.replayOnly ? "replay" : "roll and its replay", *backend, phases);
    if (!wayBenches.empty())
        std::printf("each way of drawing: %d rolls%s\n", rolls / static_cast<int>(ways.size()),
                    view.replayOnly ? " replayed" : " and their replays");
    for (std::size_t i = 0; i < wayBenches.size(); ++i)
        wayBenches[i].PrintLine(ways[i].name, phases);
    return code;
}

}  // namespace vellary::tools
