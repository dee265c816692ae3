#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/OptionTable.h"
#include "host/sdl/CanvasTarget.h"

namespace vellary::host {
struct SdlBackendOptions;
class SdlBackend;
}  // namespace vellary::host

namespace vellary::app {

// The frame benchmark of the window modes (`vellary --bench-frames N`, `vellary view ...
// --bench-frames N`): N frames drawn as fast as the machine draws them, each frame's drawing and
// the game's own work recorded, then the percentiles printed. The frames are never paced; each
// is drawn as the game draws it (only what changed), or whole with --draw whole.
class FrameBench {
  public:
    // What one frame cost, in seconds.
    struct Frame {
        double drawing = 0;  // submission, smoothing, UI and swap
        double game = 0;     // everything else of the frame: physics, the screen's update, UI
        double physics = 0;
        double update = 0;
        int phase = -1;  // on a play screen: 0 aiming, 1 rolling
    };

    // What the command line asks of the benchmark.
    struct Options {
        int frames = 0;  // 0: no benchmark
        bool hidden = false;
        host::EdgeSmoothing smoothing = host::EdgeSmoothing::Fxaa;
        bool whole = false;
    };
    // Adds --bench-frames N (1 to kMaxFrames), --hidden, --smoothing fxaa|msaa|none and --draw.
    static void AddOptions(OptionTable& table, Options& options);
    // --draw whole|changes: every frame drawn whole, or only what changed since the frame before
    // (as the game draws). whole keeps its value when the option is not given.
    static void AddDrawOption(OptionTable& table, bool& whole);
    // Nothing when the command line asked for no benchmark.
    static std::optional<FrameBench> From(const Options& options);

    // The window a benchmark draws into: the canvas at its own 720 × 1280, no vsync, no frame
    // clock, a steady 1/60 s of game time per frame; hidden with --hidden.
    void SetUp(host::SdlBackendOptions& options) const;
    // Records one drawn frame (the first one also marks the start-up time); true once the benchmark
    // has all its frames.
    bool Record(const Frame& frame, host::SdlBackend& backend);
    bool Done() const { return frames_.size() >= static_cast<std::size_t>(count_); }
    // The report: what was drawn (a screen's name, "roll"), the percentiles, frames per second
    // of the whole loop and the start-up time.
    void Print(const std::string& what, host::SdlBackend& backend) const;

    static constexpr int kMaxFrames = 1000000;

  private:
    FrameBench(int count, const Options& options);

    int count_ = 1;
    host::EdgeSmoothing smoothing_;
    bool hidden_ = false;
    bool whole_ = false;
    std::vector<Frame> frames_;
    double firstFrame_ = 0;
    double loopStart_ = 0;
    long textsAtFirstFrame_ = 0;
};

}  // namespace vellary::app
