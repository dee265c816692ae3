#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/sdl/CanvasTarget.h"

namespace vellary::host {
struct SdlBackendOptions;
class SdlBackend;
}  // namespace vellary::host

namespace vellary::tools {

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
        int phase = -1;  // which of the phases the report splits (see Print); -1 none
        // The drawing's stages (with stage timing): the lane, its copy into the window, the UI,
        // the swap.
        double lane = 0, smoothing = 0, compose = 0, ui = 0, present = 0;
    };

    // What the command line asks of the benchmark.
    struct Options {
        int frames = 0;  // 0: no benchmark
        bool hidden = false;
        host::EdgeSmoothing smoothing = host::EdgeSmoothing::Fxaa;
        bool whole = false;
        float movingLane = 0.75f;  // the moving lane's share of the picture's size, as the game
        bool stages = false;       // time the drawing's stages apart (slower frames)
    };
    // Nothing when the command line asked for no benchmark.
    static std::optional<FrameBench> From(const Options& options);

    // The window a benchmark draws into: the canvas at its own 720 × 1280, no vsync, no frame
    // clock, a steady 1/60 s of game time per frame; hidden with --hidden.
    void SetUp(host::SdlBackendOptions& options) const;
    // Records one drawn frame (the first one also marks the start-up time); true once the benchmark
    // has all its frames.
    bool Record(const Frame& frame, host::SdlBackend& backend);
    bool Done() const { return frames_.size() >= static_cast<std::size_t>(count_); }
    // The report: what was drawn (a screen's name, "roll"), the percentiles, the frames of each
    // phase apart (phaseNames: their names by number), frames per second of the whole loop and the
    // start-up time.
    void Print(const std::string& what, host::SdlBackend& backend,
               const std::vector<std::string>& phaseNames = {}) const;
    // One line: the drawing's percentiles of each phase, for a comparison of ways of drawing.
    void PrintLine(const std::string& what, const std::vector<std::string>& phases) const;

    static constexpr int kMaxFrames = 1000000;

  private:
    // The stages' mean and p99 in ms, in brackets.
    static void PrintStages(const std::vector<Frame>& frames);

    FrameBench(int count, const Options& options);

    int count_ = 1;
    host::EdgeSmoothing smoothing_;
    bool hidden_ = false;
    bool whole_ = false;
    float movingLane_ = 1;
    bool stages_ = false;
    std::vector<Frame> frames_;
    double firstFrame_ = 0;
    double loopStart_ = 0;
    long textsAtFirstFrame_ = 0;
};

}  // namespace vellary::tools
