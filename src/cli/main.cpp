/*
 * Picks the command from the arguments and returns its exit code: the words sim and view count
 * only in first place, while --headless and the window modes are chosen by a flag anywhere in the
 * line.
 */
#include <cstdio>
#include <exception>
#include <string>

#include "cli/Commands.h"

namespace {

bool Has(const vellary::cli::Args& args, const std::string& flag) {
    for (const auto& a : args)
        if (a == flag) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    vellary::cli::Args args(argv + 1, argv + argc);
    try {
        if (!args.empty() && args[0] == "sim")
            return vellary::cli::RunSim({args.begin() + 1, args.end()});
        if (!args.empty() && args[0] == "view")
            return vellary::cli::RunView({args.begin() + 1, args.end()});
        // The order settles a mix: --screenshot together with --bench-frames runs the screenshot.
        if (Has(args, "--headless")) return vellary::cli::RunHeadless(args);
        if (Has(args, "--screenshot")) return vellary::cli::RunScreenshot(args);
        if (Has(args, "--bench-frames")) return vellary::cli::RunBenchFrames(args);
        return vellary::cli::RunWindow(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vellary: %s\n", e.what());
        return 1;
    }
}
