#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Canvas.h"
#include "host/core/Backend.h"
#include "host/sdl/BackBufferCheck.h"
#include "host/sdl/CanvasTarget.h"
#include "host/sdl/FrameClock.h"
#include "host/sdl/LaneSizeGovernor.h"
#include "host/sdl/SdlAudio.h"
#include "host/sdl/SdlInput.h"
#include "host/sdl/SdlWindow.h"
#include "host/sdl/UiRenderer.h"
#include "host/sdl/UiTreeDrawer.h"
#include "host/sdl/UrlOpener.h"
#include "host/sdl/WorldRenderer.h"
#include "host/ui/ScreenLook.h"

namespace vellary::host {

struct SdlBackendOptions {
    bool visible = true;  // false: a hidden window (screenshots, benchmarks)
    bool vsync = true;
    // Frames no faster than the display shows them: where vsync does not hold the swap back
    // (no vsync from the driver, a virtual display), a frame clock at the display's rate sleeps
    // the rest of each frame. Off for the benchmark, which measures as fast as it draws.
    bool paced = true;
    // Draw every frame whole even when nothing in the picture changed (screenshots, the
    // benchmark of whole pictures). Otherwise only what changed is drawn again: an unchanged
    // picture is left on screen as it is (an idle menu costs nothing), and a frame where only a
    // meter turns draws the meter's few pixels.
    bool drawUnchanged = false;
    // Seconds per frame instead of the wall clock; 0 = wall clock (clamped).
    float fixedDeltaTime = 0;
    // Open the window at exactly 720 × 1280, the canvas drawn 1:1 (screenshots, benchmark).
    bool canvasSizeTarget = false;
    // The window drawn at the screen's own pixels (the page: sharp on a phone's dense screen).
    bool highDensity = false;
    // Where the clipboard is not SDL's (the page's: SDL keeps one of its own in the browser,
    // which nothing else reads), copying goes here; true when the write was started. How it
    // ended comes later from copyOutcome, once.
    std::function<bool(const std::string&)> copyText;
    std::function<std::optional<bool>()> copyOutcome;
    // Keep each drawn picture for SaveScreenshot (read back before the swap; screenshots only).
    bool keepPicture = false;
    // How the lane's edges are smoothed (multisampling falls back to none when refused).
    EdgeSmoothing smoothing = EdgeSmoothing::Fxaa;
    // While the camera runs, the lane is drawn at this share of the picture's size, its edges
    // smoothed at that size, and scaled up (1: at full size, as when it stands). At 3/4 the running
    // picture is a little softer (35-36 dB from the full one); at 1/2 the boards' grain shimmers.
    // So is a standing picture while bodies move over more than 35 % of it (the replay's pin cam
    // through the pins, 35.8 dB at 3/4), until they move over less than 15 %.
    float movingLaneScale = 0.75f;
    // While frames of the moving lane overrun a display frame, its picture is drawn smaller
    // still, down to kSmallestMovingLane, and grows back once frames fit again (see
    // LaneSizeGovernor); a machine that draws in time never sees it. Off: always at
    // movingLaneScale (screenshots and the pictures of tests, which must be the same each run).
    bool governLaneSize = true;
    // A camera that cuts to another view draws its first picture there at full size, as a
    // standing one, and a busy standing picture returns to full size only once its bodies have
    // stayed calm a while (false: the cut drawn small, the return at the first calm frame; the
    // benchmark's comparison).
    bool settled = true;
    // While the camera stands, the lane is drawn again only where a body or its shadow moved
    // (false: all of it whenever anything in it moved; the benchmark's comparison).
    bool laneInParts = true;
    // Where a frame's drawing time goes: the lane's picture, its copy into the window (scaled,
    // smoothed), the UI on top and the swap, each finished before the clock is read (the
    // benchmark's stage timing). The stages then no longer overlap, so such frames are slower.
    bool timeStages = false;
    // Where the sound clips are read from (<dir>/sounds); "" = ContentRoot() + "/assets".
    std::string assetDir;
    std::string fontDir = "/usr/share/fonts/truetype/dejavu";
};

// The window backend: SDL2 events as the game's input, SDL2_mixer as its sound, the lane and the
// UI drawn with OpenGL ES 3.0 into the letterboxed canvas.
//   Input:  left mouse button / first finger = the first touch; Escape = the back key
//   Audio:  one mixer channel per element source, silent without a device
//   Draw:   lane, pins and ball; then the screen's UI elements in their order. Only the parts of
//           the picture that changed are drawn again: the lane's layer is kept and only the
//           pixels of bodies that moved are drawn into it while the camera stands; in the window,
//           where the window keeps its picture over a swap, only the changed parts of the lane
//           and the UI elements that changed.
//   Pace:   no more frames than the display's rate (vsync, or a sleeping frame clock)
//   System: keep awake (screen saver off), full screen on request (F11 too), URLs and the
//           clipboard via SDL
class SdlBackend : public Backend {
  public:
    // Nothing (with error) when no window or GL ES 3 context can be opened.
    static std::unique_ptr<SdlBackend> Create(const SdlBackendOptions& options, std::string& error);
    ~SdlBackend() override;

    Input& GetInput() override { return input_; }
    Audio& GetAudio() override { return *audio_; }
    bool BeginFrame() override;
    void Draw(const PhysicsScene& scene, const UiTree& ui) override;
    bool OpenUrl(const std::string& url) override;
    std::vector<std::string> TakeFailedUrls() override { return urlOpener_.TakeFailed(); }
    bool SetClipboardText(const std::string& text) override;
    std::optional<bool> TakeClipboardOutcome() override;
    void KeepAwake(bool awake) override;
    void SetResolution(int width, int height, bool fullScreen) override;

    // Draw without the frame loop's UI (a replayed roll has none).
    void DrawFrame(const PhysicsScene& scene, const UiTree* ui);
    // Frames drawn whole do not depend on the ones before: a screenshot drawn whole leaves out
    // every frame but the one it keeps. While set, Draw and DrawFrame draw nothing.
    void LeaveOutDrawing(bool leaveOut) { leaveOut_ = leaveOut; }
    // How frames are drawn from now on (the benchmark compares the ways in one run): the whole
    // window every frame, the lane in parts, the moving lane's size, whether it is governed
    // and whether cuts and busy pictures are settled.
    void SetDrawing(bool whole, bool laneInParts, float movingLaneScale, bool governed,
                    bool settled);
    // The smallest share of the picture's size the governor draws the moving lane at: below it
    // the boards' grain shimmers as the camera runs.
    static constexpr float kSmallestMovingLane = 0.5f;
    SdlAudio& Sound() { return *audio_; }
    SdlInput& Touches() { return input_; }
    // Where the game keeps its saved state on this machine (SDL's per-user folder).
    static std::string DataDirectory();
    // The camera's look direction and field of view, from the screen's scene file.
    void SetCameraView(const CameraView& view) { camera_ = view; }
    // The screen's camera direction, field of view and background, as its scene file gives them.
    void SetLook(const ScreenLook& look);
    // The colour behind everything when a screen has no lane (linear 0-1 sRGB values).
    void SetBackground(Color color) { background_ = color; }
    // Writes the last drawn picture as a PNG (keepPicture only). False when there is none or
    // it cannot be written.
    // "" when written, else the file and why.
    std::string SaveScreenshot(const std::string& path) const;
    // Seconds the last Draw took (submission, smoothing, UI and swap); 0 when the picture had
    // not changed and was left on screen.
    double LastDrawSeconds() const { return lastDrawSeconds_; }
    // Where the last frame's drawing time went, in seconds (timeStages only).
    struct DrawStages {
        double lane = 0, smoothing = 0, compose = 0, ui = 0, present = 0;
    };
    const DrawStages& LastStages() const { return lastStages_; }
    EdgeSmoothing Smoothing() const { return canvas_->Smoothing(); }
    // How many of the frames so far were drawn, how many of those whole, how many drew the
    // lane's layer (or part of it), how many of those the moving lane's small picture and how
    // many all of the full-size one.
    long FramesDrawn() const { return framesDrawn_; }
    long WholeFramesDrawn() const { return wholeFrames_; }
    long WorldLayersDrawn() const { return worldLayersDrawn_; }
    long SmallLayersDrawn() const { return smallLayersDrawn_; }
    long FullLayersDrawn() const { return fullLayersDrawn_; }
    // The window's pixels drawn again so far, over all frames, in pictures' worth.
    double PicturesDrawn() const { return picturesDrawn_; }
    // The window keeps its picture over a swap, so frames draw only what changed.
    bool KeepsPicture() const { return backBuffer_.Kept(); }
    long TextsRendered() { return ui_->Texts().Rendered(); }

  private:
    explicit SdlBackend(const SdlBackendOptions& options);

    SdlBackendOptions options_;
    SdlWindow window_;
    SdlInput input_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<CanvasTarget> canvas_;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<UiRenderer> ui_;
    CameraView camera_;
    Color background_ = kBackgroundColor;
    double lastDrawSeconds_ = 0;
    DrawStages lastStages_;
    FrameClock clock_{1.0 / 60};
    LaneSizeGovernor governor_{1, 1, 1.0 / 60};
    UrlOpener urlOpener_;
    std::optional<bool> copied_;  // SDL's clipboard write, ended as it was made
    // What is on screen: the lane's key and its bodies' marks, the UI as drawn; the parts that
    // changed are drawn again, all of it when the window needs it (shown, uncovered, resized).
    std::uint64_t laneKey_ = 0;
    std::vector<Mark> bodyMarks_;
    UiDrawList uiList_;
    int uiWidth_ = 0, uiHeight_ = 0;
    Color shownBackground_;
    bool worldKept_ = false, shown_ = false, leaveOut_ = false;
    bool outOfSight_ = false;  // minimised or hidden: nothing is drawn until it is back
    bool keptMoving_ = false;  // the last lane drawn was the moving lane's small picture
    bool busy_ = false;        // most of the standing picture moves: drawn as the moving lane
    int calmFrames_ = 0;       // busy frames in a row with less on the move than keeps it busy
    Vec3 shownCamera_;
    BackBufferCheck backBuffer_;
    long framesDrawn_ = 0, wholeFrames_ = 0, worldLayersDrawn_ = 0, smallLayersDrawn_ = 0,
         fullLayersDrawn_ = 0;
    double picturesDrawn_ = 0;
    std::vector<PixelRect> edges_;  // where the kept lane picture's edges are smoothed
    std::vector<std::uint8_t> picture_;
    int pictureWidth_ = 0, pictureHeight_ = 0;
};

}  // namespace vellary::host
