#include "app/Game.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "host/core/ContentPaths.h"
#include "host/ui/SceneFile.h"
#include "rules/SaveJournal.h"

namespace vellary::app {

namespace {

using Clock = std::chrono::steady_clock;

// How long the first screen says that nothing will be saved.
constexpr float kNoticeSeconds = 8;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

Game::Game(host::Backend& backend, GameOptions options)
    : backend_(backend),
      screens_(std::move(options.screens)),
      contentRoot_(options.contentRoot.empty() ? host::ContentRoot() : options.contentRoot),
      system_(options.dataDirectory.empty() ? host::DefaultDataDirectory() : options.dataDirectory),
      dataProblem_(host::CheckDataFolder(system_.DataDirectory())),
      input_(backend.GetInput()),
      host_{
          scene_, ui_,     backend.GetAudio(),
          input_, system_, dataProblem_.empty() ? static_cast<host::Files&>(files_) : memoryFiles_,
          ads_,   java_,   tasks_} {
    system_.SetHooks({
        [this](bool awake) { backend_.KeepAwake(awake); },
        [this](int w, int h, bool full) { backend_.SetResolution(w, h, full); },
        [this](const std::string& url) { return backend_.OpenUrl(url); },
        [this](const std::string& name) { return screens_.Has(name); },
        [this](const std::string& text) { return backend_.SetClipboardText(text); },
        [this] {
            const std::string day = backend_.Today();
            return day.empty() ? host::LocalDate() : day;
        },
    });
    // Off Android the share sheet is the system's mail link, opened like any other URL.
    java_.SetOpenUrl([this](const std::string& url) { return system_.OpenUrl(url); });
    if (!dataProblem_.empty()) {
        // Said once; the play goes on in memory.
        std::fprintf(stderr, "vellary: cannot use the data folder: %s; playing without saving\n",
                     dataProblem_.c_str());
    } else {
        // A write that a kill interrupted left its temporary file; its value never counted.
        host::RemoveInterruptedWrites(system_.DataDirectory());
        // A save that a kill interrupted is finished from its journal before any screen reads
        // it.
        rules::SavedState saved(files_, system_.DataDirectory());
        rules::FinishInterruptedSave(saved);
    }
    LoadNow(options.firstScreen);
}

Game::~Game() {
    // The controller goes first: it may still talk to the services while it is destroyed.
    controller_.reset();
}

void Game::Frame() {
    const auto start = Clock::now();
    const float dt = input_.DeltaTime();
    time_ += dt;
    ++frames_;

    // 1. Physics in whole ticks; collision-enter listeners run inside Advance, after the step.
    scene_.Advance(dt);
    const auto physicsDone = Clock::now();

    // 2. Input, with the back key mended once here for every screen; then button handlers.
    input_.BeginFrame();
    ui_.HandleTouch(input_);
    // 3. The screen's per-frame routine (it sees the same touch the buttons saw).
    if (controller_) controller_->Update();
    if (noticeUntil_ > 0 && time_ > noticeUntil_) {
        ui_.SetActive(ui_.FindByName("DataFolderNotice"), false);
        noticeUntil_ = 0;
    }
    const auto updateDone = Clock::now();

    // 4. Drawing.
    backend_.Draw(scene_, ui_);
    const auto drawDone = Clock::now();

    // 5. Stepwise tasks, then 6. a screen load asked for during the frame.
    tasks_.RunEndOfFrame();
    if (auto next = system_.TakePendingScreen()) LoadNow(*next);

    timing_.physics = Seconds(start, physicsDone);
    timing_.update = Seconds(physicsDone, updateDone);
    timing_.tasks = Seconds(drawDone, Clock::now());
}

std::string Game::ClipOf(host::Element e) const {
    std::string clip = ui_.ClipOf(e);
    return clip.empty() ? scene_.ClipOf(e) : clip;
}

void Game::Fail(const std::string& message) {
    lastError_ = message;
    ++errorCount_;
    std::fprintf(stderr, "vellary: %s\n", message.c_str());
}

bool Game::LoadNow(const std::string& name) {
    if (!screens_.Has(name)) {
        bool known = false;
        for (const auto& n : ScreenRegistry::GameScreenNames())
            known = known || n == name;
        Fail(known ? "the screen " + name + " is not built yet"
                   : "there is no screen named \"" + name + "\"");
        return false;
    }
    const std::string path = contentRoot_ + "/scenes/" + name + ".json";
    const auto text = files_.ReadAllText(path);
    if (!text) {
        Fail("cannot read the scene file " + path);
        return false;
    }
    nlohmann::json scene;
    try {
        scene = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        Fail("scene " + name + " (" + path + ") is not valid JSON: " + e.what());
        return false;
    }
    if (!dataProblem_.empty() && !noticeShown_ && scene.is_object() &&
        scene["elements"].is_array()) {
        // The first screen tells the player that nothing will be kept: under the top bar of a
        // play screen, below the menu's buttons, for the first seconds.
        noticeShown_ = true;
        const double y = name == "MainMenu" ? 130 : 1110;
        scene["elements"].push_back({{"kind", "panel"},
                                     {"name", "DataFolderNotice"},
                                     {"pos", {360, y}},
                                     {"size", {680, 110}},
                                     {"color", {0.063, 0.078, 0.11, 0.94}},
                                     {"radius", 16}});
        scene["elements"].push_back({{"kind", "text"},
                                     {"name", "DataFolderNoticeTitle"},
                                     {"parent", "DataFolderNotice"},
                                     {"text", "Playing without saving"},
                                     {"pos", {360, y + 22}},
                                     {"size", {640, 40}},
                                     {"font", 30},
                                     {"bold", true},
                                     {"color", {1, 0.69, 0.13, 1}}});
        scene["elements"].push_back(
            {{"kind", "text"},
             {"name", "DataFolderNoticeLine"},
             {"parent", "DataFolderNotice"},
             {"text", "The data folder cannot be used; nothing will be kept."},
             {"pos", {360, y - 24}},
             {"size", {640, 34}},
             {"font", 22},
             {"color", {0.96, 0.97, 0.98, 0.85}}});
        noticeUntil_ = time_ + kNoticeSeconds;
    }
    host::ScreenLook look;
    std::string error;
    if (!host::ReadScreenLook(scene, look, error)) {
        Fail(error);
        return false;
    }

    // The new screen is checked against its scene before the old one goes, so a broken scene
    // file leaves the game where it was rather than on an empty screen.
    auto next = screens_.Make(name, host_);
    host::UiTree fresh;
    if (!next || !fresh.Load(scene, next->Handlers(), next->RequiredTags(), &error)) {
        Fail(next ? error : "the screen " + name + " could not be made");
        return false;
    }

    // The old controller and everything it made go: its bodies, its UI, its waiting tasks.
    controller_.reset();
    scene_.Clear();
    tasks_.Clear();
    ui_ = std::move(fresh);
    if (look.hasWorld) {
        if (!scene_.LoadLaneFile(contentRoot_ + "/scenes/Lane.json", &error))
            Fail("scene " + name + ": the lane could not be built: " + error);
    }
    if (look.hasCamera) scene_.SetCameraPosition(look.cameraPosition);
    look.cameraPosition = scene_.CameraPosition();
    look_ = look;
    screenName_ = name;
    ++screenSerial_;
    input_.ScreenOpened();

    controller_ = std::move(next);
    controller_->Create();
    controller_->Setup();
    return true;
}

}  // namespace vellary::app
