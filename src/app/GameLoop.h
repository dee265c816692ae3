#pragma once

// The frame loop and the screen registry: owns the shared host services (PhysicsScene, UiTree,
// DiskFiles, offline ads, java bridge, tasks, system) and the current screen's controller, and
// runs one frame in the order below. Both backends drive it the same way:
//
//   Game game(backend, options);      // loads options.firstScreen (default "MainMenu")
//   while (!game.QuitRequested() && backend.BeginFrame()) game.Frame();
//
// Frame order:
//   1. physics advances by the frame's delta time in whole 0.02 s ticks; collision-enter
//      listeners run
//   2. input: a button's handler runs when a press that began on it is released on it; the
//      touch is still visible to the screen's per-frame routine. A gamepad's D-pad moves the
//      focus ring between the buttons shown, A presses the button it is on and Start the play
//      screens' leave button; those presses are the buttons', the others (A with no ring up,
//      the right trigger, B as the back key) reach the screen
//   3. the screen's per-frame routine
//   4. the backend draws the frame
//   5. stepwise tasks waiting for the end of the frame resume
//   6. a screen load asked for during the frame happens: the old controller and everything it
//      made are destroyed, the new screen is created and set up before its first frame
//
// Screens pushed over the current one (System::PushScreen) stack on top of it: each has a
// world and a UI tree of its own, and the frame runs steps 1-4 for the one on top alone. The
// screens under it stay alive exactly as they stood: no physics tick, no input, no per-frame
// routine, nothing drawn, until the ones above them are popped (System::PopScreen) at the end
// of a frame. A screen load takes every pushed screen with it.
//
// The back key as the screens read it is mended in step 2: a key already held when a screen
// opens reads as not held until it has been released once, so the single press that left one
// screen is not read again by the next one (the menu quits while the key is held).

#include <any>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "app/ScreenRegistry.h"
#include "app/SwitchedAudio.h"
#include "host/Host.h"
#include "host/MemoryFiles.h"
#include "host/Screen.h"
#include "host/core/Backend.h"
#include "host/core/DiskFiles.h"
#include "host/core/MendedInput.h"
#include "host/core/OfflineAds.h"
#include "host/core/RecordingJavaBridge.h"
#include "host/core/SystemState.h"
#include "host/core/TaskQueue.h"
#include "host/physics/PhysicsScene.h"
#include "host/ui/ScreenLook.h"
#include "host/ui/UiTree.h"

namespace vellary::app {

struct GameOptions {
    std::string firstScreen = "MainMenu";
    // Handed to the first screen before its setup (ScreenController::Opened), when given.
    std::any firstArgument;
    // Where scenes/ and assets/ are; "" = ContentRoot() (VELLARY_CONTENT or the source tree).
    std::string contentRoot;
    // Where the saved state lives; "" = DefaultDataDirectory(). Created when missing.
    std::string dataDirectory;
    // Plays on files kept in memory and leaves the data folder alone (it takes no lock).
    bool withoutSaving = false;
    // The screens that can be loaded; tests add their own controllers here.
    ScreenRegistry screens = GameScreens();
    // What the screens share when the game starts: fresh (InitialCheck 0, no adverts) unless a
    // test sets it.
    screens::AppContext context;
};

// CPU seconds of the game's own work in one frame (the window's --bench-frames reports them).
struct FrameTiming {
    double physics = 0;  // step 1
    double update = 0;   // steps 2 and 3: input, button handlers, the screen's routine
    double tasks = 0;    // steps 5 and 6: end-of-frame tasks and a screen load
};

class GameLoop {
  public:
    // Loads options.firstScreen at once (created and set up). A screen that cannot be loaded
    // leaves the game without a screen; LastError() says why. Never throws.
    GameLoop(host::Backend& backend, GameOptions options = {});
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    // One frame, steps 1-6 above. Call after backend.BeginFrame().
    void Frame();
    // The screen asked to quit (the menu's back key).
    bool QuitRequested() const { return system_.QuitRequested(); }

    // The current screen's name ("" before one has loaded): the one loaded, under any pushed.
    const std::string& ScreenName() const { return screenName_; }
    host::ScreenController* Controller() { return controller_.get(); }
    // The screen pushed on top, its name and UI tree; "" and null when none is.
    const std::string& PushedName() const;
    host::ScreenController* PushedController();
    const host::UiTree* PushedUi() const;
    host::UiTree* PushedUi();
    host::PhysicsScene* PushedPhysics();
    // Frames run so far, and the sum of their delta times (seconds, as the game adds them).
    std::int64_t FrameCount() const { return frames_; }
    float Time() const { return time_; }
    const FrameTiming& LastTiming() const { return timing_; }

    // The camera and background of the screen drawn (the one on top) from its scene file; the
    // renderer turns the camera where that screen's world says (Scene::SetCameraDirection).
    // Read it between frames (before the next Draw).
    const host::ScreenLook& Look() const;
    // Counts screen loads, pushes and pops; a backend can compare it to notice a new screen.
    int ScreenSerial() const { return screenSerial_; }

    // The last load failure (missing or malformed scene file, unknown handler, missing tag,
    // screen not built); "" when none. Also printed to stderr. ErrorCount() grows with each.
    const std::string& LastError() const { return lastError_; }
    int ErrorCount() const { return errorCount_; }

    // Why the data folder cannot be used ("" when it can): the game plays without saving.
    const std::string& DataFolderProblem() const { return dataProblem_; }
    // What the start found of a save left unfinished or unreadable ("" when nothing).
    const std::string& JournalProblem() const { return journalProblem_; }
    // The player switched away from the game (the browser's page hidden or closed): the loaded
    // screen keeps what it must (ScreenController::Hidden). Between frames only.
    void Hidden();

    // Writes and removals asked of the data folder so far (the headless transcript reads the
    // folder again when it grows).
    std::int64_t FileChanges() const { return files_.Changes(); }

    // The back key is held but reads as not held: it was already down when the screen opened.
    bool BackKeyIgnored() const { return input_.IgnoringBackKey(); }

    // The sound clip an element carries (UI element first, then 3D body); "" when none.
    std::string ClipOf(host::Element e) const;

    const std::string& ContentDirectory() const { return contentRoot_; }
    host::Host& GetHost() { return host_; }
    host::PhysicsScene& Physics() { return scene_; }
    const host::PhysicsScene& Physics() const { return scene_; }
    host::UiTree& Ui() { return ui_; }
    const host::UiTree& Ui() const { return ui_; }
    host::SystemState& SystemServices() { return system_; }
    const host::SystemState& SystemServices() const { return system_; }
    host::OfflineAds& Advertising() { return ads_; }
    const host::OfflineAds& Advertising() const { return ads_; }
    host::RecordingJavaBridge& Bridge() { return java_; }
    const host::RecordingJavaBridge& Bridge() const { return java_; }
    const ScreenRegistry& Screens() const { return screens_; }
    // What the screens share for the game's whole run: InitialCheck and the advert slots.
    screens::AppContext& Context() { return context_; }
    const screens::AppContext& Context() const { return context_; }

  private:
    // A screen's scene file read and checked against a new controller made on host.
    struct Opening {
        host::ScreenLook look;
        host::UiTree ui;
        std::unique_ptr<host::ScreenController> controller;
    };
    // A screen pushed over another, with its own world and UI tree.
    struct Pushed;
    bool Open(const std::string& name, host::Host& host, Opening& out);
    std::string OpenDataFolder(bool withoutSaving);
    // The notice panel of scenes/DataFolderNotice.json, with this notice's texts, on top of the
    // scene to open; false (the fault told) when that file cannot be read.
    bool AddNotice(nlohmann::json& scene, const std::string& name);
    bool LoadNow(const std::string& name);
    // The gamepad's D-pad and A on the buttons of the screen on top.
    void PadToButtons(host::UiTree& ui);
    bool PushNow(const std::string& name, const std::any& argument);
    void PopNow();
    void Fail(const std::string& message);
    // A looped source of a screen's UI: the settings' music switch, not the sound's, holds it.
    bool IsMusic(host::Element e) const;

    host::Backend& backend_;
    ScreenRegistry screens_;
    screens::AppContext context_;
    std::string contentRoot_;
    host::PhysicsScene scene_;
    host::UiTree ui_;
    host::DiskFiles files_;
    host::SystemState system_;
    // Why the data folder cannot keep the saved state ("" when it can). The game then plays
    // on files kept in memory, and its first screen says so.
    host::DataFolderLock lock_;
    std::string dataProblem_;
    std::string journalProblem_;
    host::MemoryFiles memoryFiles_;
    // The next screen's notice: a title and a line (none when the title is empty).
    std::string noticeTitle_, noticeLine_;
    float noticeUntil_ = 0;  // the game's time at which the notice goes (0: none up)
    host::OfflineAds ads_;
    host::RecordingJavaBridge java_;
    host::TaskQueue tasks_;
    host::MendedInput input_;
    // The platform's sound through the settings' switches, for every screen.
    SwitchedAudio audio_;
    host::Host host_;
    std::unique_ptr<host::ScreenController> controller_;
    std::vector<std::unique_ptr<Pushed>> pushed_;  // bottom first
    std::string screenName_;
    host::ScreenLook look_;
    int screenSerial_ = 0;
    std::any firstArgument_;  // until the first screen has opened
    std::int64_t frames_ = 0;
    float time_ = 0;
    FrameTiming timing_;
    std::string lastError_;
    int errorCount_ = 0;
};

}  // namespace vellary::app
