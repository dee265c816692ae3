#include "host/sdl/SdlBackend.h"

#include <GLES3/gl3.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "host/core/ContentPaths.h"
#include "host/physics/PhysicsScene.h"
#include "host/sdl/DrawnBodies.h"
#include "host/sdl/PictureKey.h"
#include "host/sdl/PngFile.h"

namespace vellary::host {

namespace {

// On Linux SDL opens an address by starting xdg-open and does not wait to see it work, so it
// reports success where there is no xdg-open at all. The address is handed on only when one is
// on the PATH; elsewhere SDL's own answer stands.
bool HasUrlOpener() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest(path);
    while (true) {
        const std::size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        std::string file(dir.empty() ? std::string_view(".") : dir);
        file.append("/xdg-open");
        if (::access(file.c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) return false;
        rest.remove_prefix(colon + 1);
    }
#else
    return true;
#endif
}

}  // namespace

SdlBackend::SdlBackend(const SdlBackendOptions& options) : options_(options) {}

SdlBackend::~SdlBackend() {
    // GL objects go before the context that owns them.
    ui_.reset();
    world_.reset();
    canvas_.reset();
    audio_.reset();
    SDL_EnableScreenSaver();
}

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options,
                                               std::string& error) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend(options));
    WindowOptions windowOptions;
    windowOptions.visible = options.visible;
    windowOptions.vsync = options.vsync;
    windowOptions.canvasSized = options.canvasSizeTarget;
    if (!backend->window_.Open(windowOptions, error)) return nullptr;
    backend->clock_ = FrameClock(1.0 / backend->window_.RefreshRate());
    backend->input_.SetFixedDeltaTime(options.fixedDeltaTime);
    const std::string assets =
        options.assetDir.empty() ? ContentRoot() + "/assets" : options.assetDir;
    backend->audio_ = std::make_unique<SdlAudio>(assets + "/sounds");
    backend->canvas_ = std::make_unique<CanvasTarget>();
    backend->world_ = std::make_unique<WorldRenderer>();
    backend->ui_ = std::make_unique<UiRenderer>(options.fontDir);
    return backend;
}

std::string SdlBackend::DataDirectory() {
    char* path = SDL_GetPrefPath("Vellary", "Bowling");
    if (!path) return ".";
    std::string dir(path);
    SDL_free(path);
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\'))
        dir.pop_back();
    return dir;
}

bool SdlBackend::BeginFrame() {
    if (options_.paced) {
        const double now = static_cast<double>(SDL_GetPerformanceCounter()) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
        const double wait = clock_.WaitBefore(now);
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    input_.BeginFrame();
    int ww = 0, wh = 0;
    window_.WindowSize(ww, wh);
    const Letterbox box = Letterbox::Fit(ww, wh);
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 &&
            !event.key.repeat)
            window_.ToggleFullScreen();
        // Whatever the window system did to the window, the next picture is drawn afresh.
        if (event.type == SDL_WINDOWEVENT) shown_ = false;
        input_.HandleEvent(event, box, ww, wh);
    }
    input_.EndEvents();
    audio_->StopOrphans();
    return open;
}

void SdlBackend::Draw(const PhysicsScene& scene, const UiTree& ui) {
    DrawFrame(scene, &ui);
}

void SdlBackend::DrawFrame(const PhysicsScene& scene, const UiTree* ui) {
    const auto start = std::chrono::steady_clock::now();
    int dw = 0, dh = 0;
    window_.DrawableSize(dw, dh);
    const Letterbox box = Letterbox::Fit(dw, dh);
    canvas_->Resize(box.width, box.height, options_.smoothing);

    const std::vector<VisibleBody> bodies = DrawnBodies(scene);
    // The screen's look, turned where its world says in this very frame (a replay's pin cam).
    CameraView camera = camera_;
    if (scene.CameraDirection() != Vec3{}) camera.lookDirection = scene.CameraDirection();
    const bool hasWorld = !scene.StaticPieces().empty() || !bodies.empty();
    const std::uint64_t worldKey =
        hasWorld ? WorldKey(scene, bodies, camera, canvas_->Width(), canvas_->Height()) ^
                       static_cast<std::uint64_t>(canvas_->Smoothing())
                 : 0;
    const std::uint64_t uiKey = UiKey(ui, hasWorld ? Color{} : background_);
    const bool worldSame = worldKept_ && hasWorld && worldKey == worldKey_;
    if (!options_.drawUnchanged && shown_ && worldSame && uiKey == uiKey_) {
        lastDrawSeconds_ = 0;
        return;
    }

    if (hasWorld && !worldSame) {
        canvas_->BindWorld();
        glClearColor(0.012f, 0.012f, 0.018f, 1);
        glClearDepthf(1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        edges_ = world_->Draw(scene, bodies, camera, canvas_->Width(), canvas_->Height());
        canvas_->FinishWorld();
        ++worldLayersDrawn_;
    }
    canvas_->BeginWindow(box, dw, dh, hasWorld, edges_, background_);
    worldKey_ = worldKey;
    worldKept_ = hasWorld;
    uiKey_ = uiKey;

    ui_->Begin(canvas_->Height());
    if (ui) DrawUiTree(*ui_, *ui);
    ui_->End();

    if (options_.keepPicture) {
        picture_ = canvas_->ReadPixels(box);
        pictureWidth_ = box.width;
        pictureHeight_ = box.height;
    }
    window_.Swap();
    shown_ = true;
    ++framesDrawn_;
    lastDrawSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void SdlBackend::SetLook(const ScreenLook& look) {
    const Vec3 from = look.cameraPosition, at = look.cameraLookAt;
    const Vec3 direction{at.x - from.x, at.y - from.y, at.z - from.z};
    if (direction.x != 0 || direction.y != 0 || direction.z != 0) camera_.lookDirection = direction;
    camera_.verticalFov = look.fov;
    background_ = look.background;
}

bool SdlBackend::OpenUrl(const std::string& url) {
    if (!HasUrlOpener()) return false;
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    std::fprintf(stderr, "vellary: cannot open %s (%s)\n", url.c_str(), SDL_GetError());
    return false;
}

bool SdlBackend::SetClipboardText(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

void SdlBackend::KeepAwake(bool awake) {
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void SdlBackend::SetResolution(int, int, bool fullScreen) {
    // The canvas is always 720 × 1280, scaled into the window. Every screen asks for "not full
    // screen" when it opens; on the desktop that leaves the player's own F11 choice alone, so
    // only a request for full screen changes the window.
    if (fullScreen) window_.SetFullScreen(true);
}

std::string SdlBackend::SaveScreenshot(const std::string& path) const {
    if (picture_.empty()) return path + ": no picture was drawn";
    return WritePng(path, pictureWidth_, pictureHeight_, picture_);
}

}  // namespace vellary::host
