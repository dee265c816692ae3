#include "tools/FrameBench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "host/Canvas.h"
#include "host/sdl/SdlBackend.h"

namespace vellary::tools {

namespace {

// A steady clock never jumps back, so differences between readings hold; a single reading means
// nothing by itself.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

template <typename Field>
double Percentile(const std::vector<FrameBench::Frame>& frames, Field field, double fraction) {
    if (frames.empty()) return 0;
    std::vector<double> values;
    values.reserve(frames.size());
    for (const auto& f : frames)
        values.push_back(f.*field);
    std::sort(values.begin(), values.end());
    const auto index =
        static_cast<std::size_t>(std::lround(fraction * static_cast<double>(values.size() - 1)));
    return values[std::min(index, values.size() - 1)];
}

// Read as the program's static data is set up, before main(): the start-up time includes
// everything after the libraries are loaded.
const double kProcessStart = Now();

}  // namespace

FrameBench::FrameBench(int count, const Options& options)
    : count_(count),
      smoothing_(options.smoothing),
      hidden_(options.hidden),
      whole_(options.whole),
      movingLane_(options.movingLane),
      stages_(options.stages) {
    // Room for the requested frames up front, so that storing one does not move the others during
    // the timed loop.
    frames_.reserve(static_cast<std::size_t>(count));
}

std::optional<FrameBench> FrameBench::From(const Options& options) {
    if (options.frames <= 0) return std::nullopt;
    return FrameBench(options.frames, options);
}

void FrameBench::SetUp(host::SdlBackendOptions& options) const {
    options.visible = !hidden_;
    options.vsync = false;
    options.paced = false;
    options.drawUnchanged = whole_;
    options.movingLaneScale = movingLane_;
    // Game time moves 1/60 s per frame however fast frames are drawn, so 660 frames cover 11 s of
    // play on any machine.
    options.fixedDeltaTime = 1.0f / 60;
    options.canvasSizeTarget = true;
    options.smoothing = smoothing_;
    options.timeStages = stages_;
}

bool FrameBench::Record(const Frame& frame, host::SdlBackend& backend) {
    if (frames_.empty()) {
        textsAtFirstFrame_ = backend.TextsRendered();
        loopStart_ = Now() - frame.drawing - frame.game;
        firstFrame_ = Now() - kProcessStart;
    }
    frames_.push_back(frame);
    if (stages_) {
        const host::SdlBackend::DrawStages& stages = backend.LastStages();
        Frame& f = frames_.back();
        f.lane = stages.lane;
        f.smoothing = stages.smoothing;
        f.compose = stages.compose;
        f.ui = stages.ui;
        f.present = stages.present;
    }
    return Done();
}

void FrameBench::PrintStages(const std::vector<Frame>& frames) {
    std::printf(" (");
    const struct {
        const char* name;
        double Frame::*field;
    } stages[] = {{"lane", &Frame::lane},
                  {"smoothing", &Frame::smoothing},
                  {"copy", &Frame::compose},
                  {"ui", &Frame::ui},
                  {"swap", &Frame::present}};
    const char* separator = "";
    for (const auto& stage : stages) {
        double sum = 0;
        for (const Frame& f : frames)
            sum += f.*stage.field;
        std::printf("%s%s mean %.1f p99 %.1f", separator, stage.name,
                    frames.empty() ? 0 : sum / static_cast<double>(frames.size()) * 1000,
                    Percentile(frames, stage.field, 0.99) * 1000);
        separator = ", ";
    }
    std::printf(")");
}

void FrameBench::PrintLine(const std::string& what, const std::vector<std::string>& phases) const {
    std::printf("%-34s", what.c_str());
    for (std::size_t p = 0; p < phases.size(); ++p) {
        // Frames without a phase (-1) match no p and show only in the "all" figures.
        std::vector<Frame> in;
        for (const Frame& f : frames_)
            if (f.phase == static_cast<int>(p)) in.push_back(f);
        // A phase this run never reached (a replay has no running camera) says nothing.
        if (in.empty()) continue;
        std::printf("  %s p50 %.1f p99 %.1f ms", phases[p].c_str(),
                    Percentile(in, &Frame::drawing, 0.5) * 1000,
                    Percentile(in, &Frame::drawing, 0.99) * 1000);
        if (stages_) PrintStages(in);
    }
    std::printf("  all p50 %.1f p99 %.1f ms\n", Percentile(frames_, &Frame::drawing, 0.5) * 1000,
                Percentile(frames_, &Frame::drawing, 0.99) * 1000);
}

void FrameBench::Print(const std::string& what, host::SdlBackend& backend,
                       const std::vector<std::string>& phaseNames) const {
    const double wall = Now() - loopStart_;
    const auto line = [this](const char* label, double Frame::*field) {
        std::printf("%-33s p50 %.3f ms  p99 %.3f ms\n", label,
                    Percentile(frames_, field, 0.5) * 1000,
                    Percentile(frames_, field, 0.99) * 1000);
    };
    std::printf(
        "%s, %zu frames at %dx%d (edge smoothing %s; drawn %s: %ld of them drawn, %ld whole, the "
        "lane in %ld: %ld small, %ld all of it at full size; %.1f pictures' worth of pixels "
        "drawn)\n",
        what.c_str(), frames_.size(), host::kCanvasWidth, host::kCanvasHeight,
        host::EdgeSmoothingName(backend.Smoothing()), whole_ ? "whole" : "where they changed",
        backend.FramesDrawn(), backend.WholeFramesDrawn(), backend.WorldLayersDrawn(),
        backend.SmallLayersDrawn(), backend.FullLayersDrawn(), backend.PicturesDrawn());
    // A replayed roll has no game screen: only its drawing is measured.
    const bool game = std::any_of(frames_.begin(), frames_.end(),
                                  [](const Frame& f) { return f.game > 0 || f.physics > 0; });
    if (game) {
        line("game work (update, physics, UI)", &Frame::game);
        line("  of which physics", &Frame::physics);
        line("  of which update", &Frame::update);
    }
    line("drawing (submit, smoothing, swap)", &Frame::drawing);
    // The frames of each phase apart (a play screen's aiming and rolling, a roll's camera).
    for (std::size_t p = 0; p < phaseNames.size(); ++p) {
        std::vector<Frame> in;
        for (const Frame& f : frames_)
            if (f.phase == static_cast<int>(p)) in.push_back(f);
        if (in.empty()) continue;
        std::printf(
            "%-16s %5zu frames: game work p50 %.3f ms  p99 %.3f ms, drawing p50 %.3f ms  p99 "
            "%.3f ms\n",
            phaseNames[p].c_str(), in.size(), Percentile(in, &Frame::game, 0.5) * 1000,
            Percentile(in, &Frame::game, 0.99) * 1000, Percentile(in, &Frame::drawing, 0.5) * 1000,
            Percentile(in, &Frame::drawing, 0.99) * 1000);
        if (stages_) {
            std::printf("%22s", "");
            PrintStages(in);
            std::printf("\n");
        }
    }
    std::printf("texts rendered into textures: %ld in the first frame, %ld after it\n",
                textsAtFirstFrame_, backend.TextsRendered() - textsAtFirstFrame_);
    std::printf("frames per second %.1f\n",
                wall > 0 ? static_cast<double>(frames_.size()) / wall : 0);
    std::printf("first frame drawn %.0f ms after start\n", firstFrame_ * 1000);
}

}  // namespace vellary::tools
