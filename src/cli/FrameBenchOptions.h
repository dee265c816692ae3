#pragma once

#include "cli/OptionTable.h"
#include "tools/FrameBench.h"

namespace vellary::cli {

// The frame benchmark's options on a window mode's command line.
// Adds --bench-frames N (1 to kMaxFrames), --hidden, --smoothing fxaa|msaa|none, --draw and
// --moving-lane SHARE (0.25 to 1) and --stages.
void AddFrameBenchOptions(OptionTable& table, tools::FrameBench::Options& options);
// --draw whole|changes: every frame drawn whole, or only what changed since the frame before
// (as the game draws). whole keeps its value when the option is not given.
void AddDrawOption(OptionTable& table, bool& whole);

}  // namespace vellary::cli
