/*
 * Binds the benchmark's command-line words to the caller's own options, so parsing writes straight
 * into them. The readers keep references, so the options must live until the table has parsed.
 */
#include "cli/FrameBenchOptions.h"

#include <string>

#include "host/sdl/CanvasTarget.h"

namespace vellary::cli {

void AddFrameBenchOptions(OptionTable& table, tools::FrameBench::Options& options) {
    table.Whole("--bench-frames", options.frames, 1, tools::FrameBench::kMaxFrames)
        .Flag("--hidden", options.hidden)
        .Custom("--smoothing", [&options](const std::string& word) -> std::string {
            const host::EdgeSmoothing modes[] = {host::EdgeSmoothing::Fxaa,
                                                 host::EdgeSmoothing::Multisample,
                                                 host::EdgeSmoothing::None};
            // Comparing with EdgeSmoothingName keeps the accepted words tied to the names the host
            // gives these modes; an empty return means accepted.
            for (host::EdgeSmoothing mode : modes)
                if (word == host::EdgeSmoothingName(mode)) {
                    options.smoothing = mode;
                    return "";
                }
            return "fxaa, msaa or none";
        });
    AddDrawOption(table, options.whole);
    table.Number("--moving-lane", options.movingLane, 0.25, 1);
    table.Flag("--stages", options.stages);
}

void AddDrawOption(OptionTable& table, bool& whole) {
    table.Custom("--draw", [&whole](const std::string& word) -> std::string {
        if (word != "whole" && word != "changes") return "whole or changes";
        // Only the two valid words reach this, so "changes" stores false.
        whole = word == "whole";
        return "";
    });
}

}  // namespace vellary::cli
