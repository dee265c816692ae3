/*
 * Picks one mode from the command line and returns its exit code; an exception derived from
 * std::exception becomes a message and code 1.
 */
#include <cstdio>
#include <exception>
#include <string>

#include "app/Commands.h"

namespace {

bool Has(const vellary::app::Args& args, const std::string& flag) {
    for (const auto& a : args)
        if (a == flag) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    vellary::app::Args args(argv + 1, argv + argc);
    try {
        if (!args.empty() && args[0] == "sim")
            return vellary::app::RunSim({args.begin() + 1, args.end()});
        if (!args.empty() && args[0] == "view")
            return vellary::app::RunView({args.begin() + 1, args.end()});
        // These modes get the whole list, since their flags may stand anywhere. The order decides
        // when several are given: --headless wins over --screenshot.
        if (Has(args, "--headless")) return vellary::app::RunHeadless(args);
        if (Has(args, "--screenshot")) return vellary::app::RunScreenshot(args);
        if (Has(args, "--bench-frames")) return vellary::app::RunBenchFrames(args);
        return vellary::app::RunWindow(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vellary: %s\n", e.what());
        return 1;
    }
}
