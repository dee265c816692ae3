#include "app/GameLoop.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "host/core/ContentPaths.h"
#include "host/ui/SceneFile.h"
#include "rules/SaveJournal.h"
#include "rules/SavedFiles.h"

namespace vellary::app {

namespace {

using Clock = std::chrono::steady_clock;

// How long the first screen says that nothing will be saved.
constexpr float kNoticeSeconds = 8;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

struct GameLoop::Pushed {
    Pushed(GameLoop& game)
        : host{scene,       ui,        game.audio_, game.input_, game.system_,
               game.files_, game.ads_, game.java_,  game.tasks_} {}
    std::string name;
    host::PhysicsScene scene;
    host::UiTree ui;
    host::Host host;
    host::ScreenLook look;
    // Last, so it goes first: it may still talk to its world while it is destroyed.
    std::unique_ptr<host::ScreenController> controller;
};

GameLoop::GameLoop(host::Backend& backend, GameOptions options)
    : backend_(backend),
      screens_(std::move(options.screens)),
      context_(std::move(options.context)),
      contentRoot_(options.contentRoot.empty() ? host::ContentRoot() : options.contentRoot),
      system_(options.dataDirectory.empty() ? host::DefaultDataDirectory() : options.dataDirectory),
      dataProblem_(OpenDataFolder(options.withoutSaving)),
      input_(backend.GetInput()),
      audio_(backend.GetAudio(), context_, [this](host::Element e) { return IsMusic(e); }),
      host_{
          scene_, ui_,     audio_,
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
        [this] { return backend_.TakeFailedUrls(); },
        [this] { return backend_.TakeClipboardOutcome(); },
    });
    // Off Android the share sheet is the system's mail link, opened like any other URL.
    java_.SetOpenUrl([this](const std::string& url) { return system_.OpenUrl(url); });
    if (!dataProblem_.empty()) {
        // Said once; the play goes on in memory.
        std::fprintf(stderr, "vellary: cannot use the data folder: %s; playing without saving\n",
                     dataProblem_.c_str());
        noticeTitle_ = "Playing without saving";
        noticeLine_ = dataProblem_ == host::kFolderInUse
                          ? dataProblem_
                          : "The data folder cannot be used; nothing will be kept.";
    } else {
        // A write that a kill interrupted left its temporary file; its value never counted.
        host::RemoveInterruptedWrites(system_.DataDirectory());
        // A save that a kill interrupted is finished from its journal before any screen reads
        // it.
        rules::SavedState saved(files_, system_.DataDirectory());
        switch (rules::FinishInterruptedSave(saved)) {
            case rules::JournalAtStart::SetAside:
                journalProblem_ = "A save that could not be read was set aside as SaveJournal.bad";
                break;
            case rules::JournalAtStart::Unfinished:
                journalProblem_ = "The last save could not be finished: " + saved.LastFailure();
                break;
            default:
                break;
        }
        if (!journalProblem_.empty()) {
            std::fprintf(stderr, "vellary: %s\n", journalProblem_.c_str());
            noticeTitle_ = "Your last save";
            noticeLine_ = journalProblem_;
        }
    }
    // The settings' switches, as the player left them.
    const rules::SavedState switches(host_.files, system_.DataDirectory());
    context_.SoundOn = switches.ReadFlag(rules::saved::kSoundOn);
    context_.MusicOn = switches.ReadFlag(rules::saved::kMusicOn);
    context_.QuickRolls = switches.ReadFlag(rules::saved::kQuickRolls);
    context_.FollowBall = switches.ReadFlag(rules::saved::kFollowBall);
    audio_.ApplySwitches();
    firstArgument_ = std::move(options.firstArgument);
    LoadNow(options.firstScreen);
    firstArgument_.reset();
}

std::string GameLoop::OpenDataFolder(bool withoutSaving) {
    if (withoutSaving) return "playing without saving, as asked";
    const std::string& folder = system_.DataDirectory();
    if (folder.empty()) return "neither HOME nor XDG_DATA_HOME names a folder";
    if (std::string why = host::CheckDataFolder(folder); !why.empty()) return why;
    return lock_.Take(folder);
}

GameLoop::~GameLoop() {
    // The controllers go first, the top one before the ones under it: they may still talk to
    // the services while they are destroyed.
    while (!pushed_.empty())
        pushed_.pop_back();
    controller_.reset();
}

bool GameLoop::IsMusic(host::Element e) const {
    for (const auto& layer : pushed_)
        if (const host::UiElement* el = layer->ui.Get(e)) return el->loop;
    const host::UiElement* el = ui_.Get(e);
    return el && el->loop;
}

const std::string& GameLoop::PushedName() const {
    static const std::string none;
    return pushed_.empty() ? none : pushed_.back()->name;
}

host::ScreenController* GameLoop::PushedController() {
    return pushed_.empty() ? nullptr : pushed_.back()->controller.get();
}

const host::UiTree* GameLoop::PushedUi() const {
    return pushed_.empty() ? nullptr : &pushed_.back()->ui;
}

host::UiTree* GameLoop::PushedUi() {
    return pushed_.empty() ? nullptr : &pushed_.back()->ui;
}

host::PhysicsScene* GameLoop::PushedPhysics() {
    return pushed_.empty() ? nullptr : &pushed_.back()->scene;
}

const host::ScreenLook& GameLoop::Look() const {
    return pushed_.empty() ? look_ : pushed_.back()->look;
}

void GameLoop::Hidden() {
    if (controller_) controller_->Hidden();
}

void GameLoop::Frame() {
    const auto start = Clock::now();
    const float dt = input_.DeltaTime();
    time_ += dt;
    ++frames_;

    // Steps 1-4 are the top screen's: a screen under a pushed one stands still.
    Pushed* top = pushed_.empty() ? nullptr : pushed_.back().get();
    host::PhysicsScene& scene = top ? top->scene : scene_;
    host::UiTree& ui = top ? top->ui : ui_;
    host::ScreenController* controller = top ? top->controller.get() : controller_.get();

    // 1. Physics in whole ticks; the contacts that began reach the scene's contact reader (the
    //    lane's pin sounds) inside Advance, after the step.
    scene.Advance(dt);
    const auto physicsDone = Clock::now();

    // 2. Input, with the back key mended once here for every screen; then button handlers.
    input_.BeginFrame();
    ui.HandleTouch(input_);
    PadToButtons(ui);
    // 3. The screen's per-frame routine (it sees the same touch the buttons saw).
    if (controller) controller->Update();
    audio_.ApplySwitches();  // a switch the player just moved is heard at once
    if (noticeUntil_ > 0 && time_ > noticeUntil_) {
        ui_.SetActive(ui_.FindByName("DataFolderNotice"), false);
        noticeUntil_ = 0;
    }
    const auto updateDone = Clock::now();

    // 4. Drawing.
    backend_.Draw(scene, ui);
    const auto drawDone = Clock::now();

    // 5. Stepwise tasks, then 6. a screen load, or a pop and a push, asked for during the frame.
    tasks_.RunEndOfFrame();
    const bool pop = system_.TakePendingPop();
    auto push = system_.TakePendingPush();
    if (auto next = system_.TakePendingScreen()) {
        LoadNow(*next);
    } else {
        if (pop) PopNow();
        if (push) PushNow(push->name, push->argument);
    }

    timing_.physics = Seconds(start, physicsDone);
    timing_.update = Seconds(physicsDone, updateDone);
    timing_.tasks = Seconds(drawDone, Clock::now());
}

void GameLoop::PadToButtons(host::UiTree& ui) {
    using host::PadButton;
    // On a lane, once the ring has pressed a button and no dialog is left up, the ring goes
    // away: A, Space and Enter are a touch on the lane again, and throw.
    const host::ScreenController* top =
        pushed_.empty() ? controller_.get() : pushed_.back()->controller.get();
    const bool lane = top && top->TouchesTheLane();
    // A ring whose button was hidden (its dialog closed) is put away for good: the dialog that
    // opens again starts it on its safe choice, not on the button last pressed.
    if (!ui.Focused()) ui.ClearFocus();
    auto pressed = [&](bool ran) {
        if (ran && lane && !ui.DialogShown()) ui.ClearFocus();
        return ran;
    };
    for (const PadButton button : input_.Raw().PadPressed()) {
        bool taken = false;
        switch (button) {
            case PadButton::Up:
                taken = true;
                ui.MoveFocus(0, 1);
                break;
            case PadButton::Down:
                taken = true;
                ui.MoveFocus(0, -1);
                break;
            case PadButton::Left:
                taken = true;
                ui.MoveFocus(-1, 0);
                break;
            case PadButton::Right:
                taken = true;
                ui.MoveFocus(1, 0);
                break;
            case PadButton::Next:
                taken = true;
                ui.StepFocus(1);
                break;
            case PadButton::Previous:
                taken = true;
                ui.StepFocus(-1);
                break;
            // On a button the ring is on, A presses it; with no ring up it presses the shown
            // dialog's main button, and where no dialog is up it is a touch on the lane.
            case PadButton::A:
                taken = pressed(ui.Focused() ? ui.PressFocused() : ui.PressDefault());
                break;
            // The play screens' leave button.
            case PadButton::Start:
                taken = pressed(ui.PressShownHandler("CancelBtn"));
                break;
            // A touch on the lane whatever the ring is on, which it puts away.
            case PadButton::RightTrigger:
                ui.ClearFocus();
                break;
            case PadButton::B:
                break;
        }
        if (taken) input_.TakePad(button);
    }
    // On the keyboard, Space or Enter presses the button the ring is on, as A does, and with no
    // ring up the shown dialog's main button; where neither is, they stay a touch on the lane
    // (and the calculator's Next).
    const std::string typed = input_.KeysTyped();
    const auto at = typed.find_first_of(" \n");
    if (at == std::string::npos) return;
    if (pressed(ui.Focused() ? ui.PressFocused() : ui.PressDefault())) input_.TakeKey(typed[at]);
}

std::string GameLoop::ClipOf(host::Element e) const {
    std::string clip = ui_.ClipOf(e);
    return clip.empty() ? scene_.ClipOf(e) : clip;
}

void GameLoop::Fail(const std::string& message) {
    lastError_ = message;
    ++errorCount_;
    std::fprintf(stderr, "vellary: %s\n", message.c_str());
}

bool GameLoop::Open(const std::string& name, host::Host& host, Opening& out) {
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
    if (!context_.noticeTitle.empty()) {
        noticeTitle_ = std::exchange(context_.noticeTitle, "");
        noticeLine_ = std::exchange(context_.noticeLine, "");
    }
    if (!noticeTitle_.empty() && scene.is_object() && scene["elements"].is_array() &&
        !AddNotice(scene, name))
        return false;
    std::string error;
    if (!host::ReadScreenLook(scene, out.look, error)) {
        Fail(error);
        return false;
    }
    out.controller = screens_.Make(name, host, context_);
    if (!out.controller ||
        !out.ui.Load(scene, out.controller->Handlers(), out.controller->RequiredTags(), &error)) {
        Fail(out.controller ? error : "the screen " + name + " could not be made");
        return false;
    }
    return true;
}

bool GameLoop::AddNotice(nlohmann::json& scene, const std::string& name) {
    const std::string path = contentRoot_ + "/scenes/DataFolderNotice.json";
    const auto text = files_.ReadAllText(path);
    nlohmann::json notice;
    try {
        if (text) notice = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        Fail("the notice " + path + " is not valid JSON: " + e.what());
        return false;
    }
    if (!notice.is_object() || !notice["elements"].is_array()) {
        Fail(text ? "the notice " + path + " has no list of elements"
                  : "cannot read the notice " + path);
        return false;
    }
    // Placed under a play screen's top bar; the menu's moves below its buttons.
    const double shift = name == "MainMenu" ? notice.value("mainMenuShift", 0.0) : 0.0;
    for (auto element : notice["elements"]) {
        if (!element.is_object()) continue;  // the screen's loader names what is wrong
        if (element["pos"].is_array() && element["pos"].size() == 2 &&
            element["pos"][1].is_number())
            element["pos"][1] = element["pos"][1].get<double>() + shift;
        const std::string which = element.value("name", "");
        if (which == "DataFolderNoticeTitle") element["text"] = std::exchange(noticeTitle_, "");
        if (which == "DataFolderNoticeLine") element["text"] = std::exchange(noticeLine_, "");
        scene["elements"].push_back(std::move(element));
    }
    noticeUntil_ = time_ + kNoticeSeconds;
    return true;
}

// The lane, when the screen's file asks for it, and the camera where the file puts it.
static void BuildWorld(host::PhysicsScene& scene, host::ScreenLook& look, const std::string& name,
                       const std::string& contentRoot, std::string& error) {
    error.clear();
    if (look.hasWorld && !scene.LoadLaneFile(contentRoot + "/scenes/Lane.json", &error))
        error = "scene " + name + ": the lane could not be built: " + error;
    if (look.hasCamera) scene.SetCameraPosition(look.cameraPosition);
    look.cameraPosition = scene.CameraPosition();
}

bool GameLoop::LoadNow(const std::string& name) {
    // The new screen is checked against its scene before the old one goes, so a broken scene
    // file leaves the game where it was rather than on an empty screen.
    Opening next;
    if (!Open(name, host_, next)) return false;

    // The old controllers and everything they made go: their bodies, their UI, their tasks.
    while (!pushed_.empty())
        pushed_.pop_back();
    controller_.reset();
    scene_.Clear();
    tasks_.Clear();
    audio_.Forget();
    ui_ = std::move(next.ui);
    std::string error;
    BuildWorld(scene_, next.look, name, contentRoot_, error);
    if (!error.empty()) Fail(error);
    look_ = next.look;
    screenName_ = name;
    ++screenSerial_;
    input_.ScreenOpened();

    controller_ = std::move(next.controller);
    controller_->Create();
    if (firstArgument_.has_value()) controller_->Opened(std::exchange(firstArgument_, {}));
    controller_->Setup();
    // What the screen pushed as it set up (a first visit's tutorial) is on top from the first
    // frame drawn: drawn one frame late, the game under it flashed up first.
    if (auto opening = system_.TakePendingPush()) PushNow(opening->name, opening->argument);
    return true;
}

bool GameLoop::PushNow(const std::string& name, const std::any& argument) {
    auto layer = std::make_unique<Pushed>(*this);
    Opening next;
    if (!Open(name, layer->host, next)) return false;
    layer->name = name;
    layer->ui = std::move(next.ui);
    std::string error;
    BuildWorld(layer->scene, next.look, name, contentRoot_, error);
    if (!error.empty()) Fail(error);
    layer->look = next.look;
    layer->controller = std::move(next.controller);
    pushed_.push_back(std::move(layer));
    ++screenSerial_;
    // A key still held from the screen under it is not read again here.
    input_.ScreenOpened();
    Pushed& top = *pushed_.back();
    top.controller->Create();
    top.controller->Opened(argument);
    top.controller->Setup();
    return true;
}

void GameLoop::PopNow() {
    if (pushed_.empty()) return;
    pushed_.pop_back();
    ++screenSerial_;
    // The touch or key that closed the pushed screen is not read again by the one under it.
    input_.ScreenOpened();
}

}  // namespace vellary::app
