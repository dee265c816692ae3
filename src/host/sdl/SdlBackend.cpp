#include "host/sdl/SdlBackend.h"

#include <GLES3/gl3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

#include "host/core/ContentPaths.h"
#include "host/physics/PhysicsScene.h"
#include "host/sdl/Damage.h"
#include "host/sdl/DrawnBodies.h"
#include "host/sdl/PictureKey.h"
#include "host/sdl/PngFile.h"
#include "host/ui/UiTree.h"

namespace vellary::host {

namespace {

bool WindowNeedsPicture(Uint8 event) {
    switch (event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            return true;
        default:
            return false;
    }
}

// Waits until everything drawn so far is drawn. A browser's glFinish only sends the drawing on
// (the page may not wait for the GPU there), so the page reads a pixel back, which must wait.
void FinishDrawing() {
#ifdef __EMSCRIPTEN__
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
#else
    glFinish();
#endif
}

}  // namespace

SdlBackend::SdlBackend(const SdlBackendOptions& options) : options_(options) {}

SdlBackend::~SdlBackend() {
    input_.ClosePads();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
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
    windowOptions.highDensity = options.highDensity;
    if (!backend->window_.Open(windowOptions, error)) return nullptr;
    backend->clock_ = FrameClock(1.0 / backend->window_.RefreshRate());
    backend->governor_ =
        LaneSizeGovernor(options.movingLaneScale, kSmallestMovingLane, backend->clock_.Period(),
                         options.smoothing == EdgeSmoothing::Fxaa);
    // Gamepads are a bonus: without the subsystem the mouse, the keys and touches still play.
    // Every pad plugged in now or later arrives as a device-added event.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    backend->input_.SetFixedDeltaTime(options.fixedDeltaTime);
    const std::string assets =
        options.assetDir.empty() ? ContentRoot() + "/assets" : options.assetDir;
    backend->audio_ = std::make_unique<SdlAudio>(assets + "/sounds");
    backend->canvas_ = std::make_unique<CanvasTarget>();
    backend->world_ = std::make_unique<WorldRenderer>(options.fontDir);
    backend->ui_ = std::make_unique<UiRenderer>(options.fontDir);
    return backend;
}

void SdlBackend::SetDrawing(bool whole, bool laneInParts, float movingLaneScale, bool governed,
                            bool settled) {
    options_.drawUnchanged = whole;
    options_.settled = settled;
    options_.laneInParts = laneInParts;
    options_.movingLaneScale = movingLaneScale;
    options_.governLaneSize = governed;
    governor_ = LaneSizeGovernor(movingLaneScale, kSmallestMovingLane, clock_.Period(),
                                 options_.smoothing == EdgeSmoothing::Fxaa);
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
    Letterbox box = Letterbox::Fit(ww, wh);
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        // The window's real size comes with the event, not with the request that caused it;
        // the clicks after it land on the new layout.
        window_.HandleEvent(event);
        window_.WindowSize(ww, wh);
        box = Letterbox::Fit(ww, wh);
        // A window shown, uncovered or resized is drawn afresh, and whether it keeps its
        // picture over a swap is found out again.
        if (event.type == SDL_WINDOWEVENT && WindowNeedsPicture(event.window.event)) {
            shown_ = false;
            backBuffer_.Restart();
            outOfSight_ = false;
        }
        // A window nobody can see draws nothing; it is drawn afresh when it comes back.
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                                              event.window.event == SDL_WINDOWEVENT_HIDDEN))
            outOfSight_ = true;
        input_.HandleEvent(event, box, ww, wh);
    }
    input_.EndEvents();
    audio_->StopOrphans();
    return open;
}

void SdlBackend::Draw(const PhysicsScene& scene, const UiTree& ui) {
    DrawFrame(scene, &ui);
}

namespace {

// A rectangle of the lane's picture in the letterbox's pixels (the two differ when the lane is
// drawn at another size), rounded outwards.
PixelRect InLetterbox(const PixelRect& r, int pictureWidth, int pictureHeight,
                      const Letterbox& box) {
    if (pictureWidth == box.width && pictureHeight == box.height) return r;
    const double sx = static_cast<double>(box.width) / pictureWidth;
    const double sy = static_cast<double>(box.height) / pictureHeight;
    const int x0 = static_cast<int>(std::floor(r.x * sx)) - 1;
    const int y0 = static_cast<int>(std::floor(r.y * sy)) - 1;
    const int x1 = static_cast<int>(std::ceil(r.Right() * sx)) + 1;
    const int y1 = static_cast<int>(std::ceil(r.Top() * sy)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

// How far the edge smoothing reads around a pixel of the lane's picture: a change there changes
// the smoothed pixels this far around it.
constexpr int kSmoothingReach = 6;

// A standing picture counts as busy once bodies move over this share (per cent) of it, and
// stays busy until they have moved over less than the second for more than kCalmFrames frames
// in a row (a quarter of a second).
constexpr long kBusyShare = 35;
constexpr long kStillBusyShare = 15;
constexpr int kCalmFrames = 15;

// Metres the camera moves in one frame beyond which it has cut to another view rather than run
// (the running camera covers a few centimetres a frame).
constexpr float kCameraCut = 0.5f;

}  // namespace

void SdlBackend::DrawFrame(const PhysicsScene& scene, const UiTree* ui) {
    lastDrawSeconds_ = 0;
    lastStages_ = {};
    if (leaveOut_ || outOfSight_) return;
    const auto start = std::chrono::steady_clock::now();
    // Stage timing: each stage is finished before the clock is read.
    auto stageStart = start;
    const auto endStage = [this, &stageStart](double& seconds) {
        if (!options_.timeStages) return;
        FinishDrawing();
        const auto now = std::chrono::steady_clock::now();
        seconds += std::chrono::duration<double>(now - stageStart).count();
        stageStart = now;
    };
    int dw = 0, dh = 0;
    window_.DrawableSize(dw, dh);
    const Letterbox box = Letterbox::Fit(dw, dh);
    const bool rebuilt =
        canvas_->Resize(box.width, box.height, options_.smoothing, options_.movingLaneScale);
    const int width = canvas_->Width(), height = canvas_->Height();

    // The lane: all of it again when the camera, the lane or the picture changed; otherwise
    // only where a body or its shadow came, went or moved. While the camera runs, the moving
    // lane may have a smaller picture of its own.
    const std::vector<VisibleBody> bodies = DrawnBodies(scene);
    // The screen's look, turned where its world says in this very frame (a replay's pin cam).
    CameraView camera = camera_;
    if (scene.CameraDirection() != Vec3{}) camera.lookDirection = scene.CameraDirection();
    const bool hasWorld = !scene.StaticPieces().empty() || !bodies.empty();
    const bool kept = hasWorld && worldKept_ && !rebuilt && canvas_->HasMovingPicture();
    // A camera that jumps (the replay's cut to its pin cam) stands in its new place: its first
    // picture is drawn as a standing one, so the frame after it has little to draw again.
    const Vec3 at = scene.CameraPosition();
    const float jump =
        std::hypot(at.x - shownCamera_.x, at.y - shownCamera_.y, at.z - shownCamera_.z);
    bool moving = kept && !(at == shownCamera_) && (jump < kCameraCut || !options_.settled);
    Damage lane({0, 0, width, height});
    std::vector<Mark> bodyMarks;
    bool still = false;  // a busy picture where nothing moved: its small picture stays shown
    if (hasWorld && !moving) {
        const std::uint64_t laneKey = LaneKey(scene, camera, width, height) ^
                                      static_cast<std::uint64_t>(canvas_->Smoothing());
        bodyMarks = WorldRenderer::BodyMarks(scene, bodies, camera, width, height);
        // Where bodies moved since the last picture, whichever size it was drawn at.
        Damage bodiesMoved({0, 0, width, height});
        bodiesMoved.AddChanges(bodyMarks_, bodyMarks);
        const bool sameLane = kept && laneKey == laneKey_;
        // Most of a standing picture on the move (the pin cam through the pins, close up): it
        // is drawn as the moving lane is, smaller, until the bodies have nearly settled.
        long movedArea = 0;
        for (const PixelRect& r : bodiesMoved.Rects())
            movedArea += r.Area();
        const double area = static_cast<double>(width) * height;
        const bool crowded =
            static_cast<double>(movedArea) * 100 > area * (busy_ ? kStillBusyShare : kBusyShare);
        // A busy picture calms down only after a while below the share (the merged rectangles
        // of the pins' scatter swell and shrink from frame to frame, and in slow motion a
        // frame may move nothing): each return to the kept picture draws all of it again.
        // Meanwhile a frame where nothing moved leaves the small picture on screen as it is.
        calmFrames_ = busy_ && !crowded ? calmFrames_ + 1 : 0;
        const bool calm = options_.settled ? calmFrames_ > kCalmFrames : !crowded;
        if (!sameLane || calm)
            busy_ = false;
        else if (crowded)
            busy_ = true;
        if (!busy_) calmFrames_ = 0;
        if (busy_ && movedArea == 0 && keptMoving_) {
            still = true;
        } else if (busy_) {
            moving = true;
            bodyMarks_ = std::move(bodyMarks);
        } else if (rebuilt || !worldKept_ || laneKey != laneKey_ || keptMoving_) {
            lane.AddAll();
        } else {
            lane = bodiesMoved;
        }
        if (!lane.Nothing() && !options_.laneInParts) lane.AddAll();
        laneKey_ = laneKey;
    }

    // The window: where the lane changed, where a UI element changed, or all of it.
    Damage window({0, 0, box.width, box.height});
    ui_->SetTarget(box.width, box.height);
    const bool uiTargetChanged = box.width != uiWidth_ || box.height != uiHeight_;
    if (!ui) {
        if (!uiList_.Marks().empty()) window.AddAll();
        uiList_ = {};
    } else if (uiTargetChanged || ui->Revision() != uiList_.Revision()) {
        const std::vector<Mark> before = uiList_.Marks();
        uiList_.Build(*ui_, *ui);
        window.AddChanges(before, uiList_.Marks());
    }
    uiWidth_ = box.width, uiHeight_ = box.height;
    const bool whole = options_.drawUnchanged || !shown_ || rebuilt || uiTargetChanged ||
                       hasWorld != worldKept_ || (!hasWorld && !(background_ == shownBackground_));
    if (whole) window.AddAll();
    if (lane.All() || moving) window.AddAll();
    for (const PixelRect& r : lane.Rects())
        if (!lane.All()) window.Add(Grown(InLetterbox(r, width, height, box), kSmoothingReach));
    if (window.Nothing()) return;

    if (moving) {
        canvas_->SetMovingShare(options_.governLaneSize ? governor_.Share()
                                                        : options_.movingLaneScale);
        canvas_->SmoothMoving(!options_.governLaneSize || governor_.Smoothed());
        const int w = canvas_->MovingWidth(), h = canvas_->MovingHeight();
        canvas_->BindWorld(true);
        const std::vector<PixelRect> edges =
            world_->Draw(scene, bodies, camera, w, h, {{0, 0, w, h}});
        endStage(lastStages_.lane);
        canvas_->SmoothMovingPicture(edges);
        endStage(lastStages_.smoothing);
        ++worldLayersDrawn_;
        ++smallLayersDrawn_;
    } else if (!lane.Nothing()) {
        canvas_->BindWorld();
        edges_ = world_->Draw(scene, bodies, camera, width, height, lane.Rects());
        canvas_->FinishWorld();
        ++worldLayersDrawn_;
        if (lane.All()) ++fullLayersDrawn_;
        // Moved from above only for a moving picture, which this branch never draws.
        bodyMarks_ = std::move(bodyMarks);  // NOLINT(bugprone-use-after-move)
    }
    endStage(lastStages_.lane);
    worldKept_ = hasWorld;
    keptMoving_ = moving || still;
    shownCamera_ = scene.CameraPosition();
    shownBackground_ = background_;

    // A window that does not keep its picture over a swap is drawn whole every time.
    if (backBuffer_.BeforeDraw()) window.AddAll();
    if (window.All()) canvas_->ClearBars(box, dw, dh);
    for (const PixelRect& part : window.Rects()) {
        canvas_->Compose(box, dw, dh, part, hasWorld, keptMoving_, edges_, background_);
        endStage(lastStages_.compose);
        ui_->Begin();
        uiList_.Draw(*ui_, part);
        ui_->End();
        endStage(lastStages_.ui);
    }
    glDisable(GL_SCISSOR_TEST);
    ++framesDrawn_;
    if (window.All()) ++wholeFrames_;
    long windowArea = 0;
    for (const PixelRect& part : window.Rects())
        windowArea += part.Area();
    picturesDrawn_ +=
        static_cast<double>(windowArea) / (static_cast<double>(box.width) * box.height);

    if (options_.keepPicture) {
        picture_ = canvas_->ReadPixels(box);
        pictureWidth_ = box.width;
        pictureHeight_ = box.height;
    }
    // The governor times the drawing itself, finished, without the swap: with vsync the swap
    // waits for the display, however fast the frame was drawn.
    double drawn = 0;
    const bool governed = moving && options_.governLaneSize;
    if (governed) {
        FinishDrawing();
        drawn = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    backBuffer_.BeforeSwap();
    window_.Swap();
    endStage(lastStages_.present);
    shown_ = true;
    lastDrawSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (governed) governor_.Drawn(drawn);
}

void SdlBackend::SetLook(const ScreenLook& look) {
    const Vec3 from = look.cameraPosition, at = look.cameraLookAt;
    const Vec3 direction{at.x - from.x, at.y - from.y, at.z - from.z};
    if (direction.x != 0 || direction.y != 0 || direction.z != 0) camera_.lookDirection = direction;
    camera_.verticalFov = look.fov;
    background_ = look.background;
}

bool SdlBackend::OpenUrl(const std::string& url) {
#if defined(__linux__) && !defined(__ANDROID__)
    // SDL would start xdg-open without waiting to see it work, and call that success even
    // where it is missing: the game's own opener watches how it ends.
    return urlOpener_.Open(url);
#else
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    std::fprintf(stderr, "vellary: cannot open %s (%s)\n", url.c_str(), SDL_GetError());
    return false;
#endif
}

bool SdlBackend::SetClipboardText(const std::string& text) {
    if (options_.copyText) return options_.copyText(text);
    copied_ = SDL_SetClipboardText(text.c_str()) == 0;
    return *copied_;
}

std::optional<bool> SdlBackend::TakeClipboardOutcome() {
    if (options_.copyOutcome) return options_.copyOutcome();
    return std::exchange(copied_, std::nullopt);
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
