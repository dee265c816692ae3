#pragma once

#include <gtest/gtest.h>

#include <string>

#include "RunCommand.h"
#include "tools/SimRoll.h"

namespace vellary::tools::test {

// The simulator on the real lane file; reuseWorld false builds a fresh world for every roll.
inline SimSettings LaneSettings(bool reuseWorld = true) {
    SimSettings s;
    s.lanePath = std::string(VELLARY_SOURCE_DIR) + "/scenes/Lane.json";
    s.reuseWorld = reuseWorld;
    return s;
}

// What `vellary sim ARGS` printed to stdout; the run must succeed.
inline std::string RunSim(const std::string& args) {
    const std::string command = std::string(VELLARY_BINARY) + " sim " + args;
    const testsupport::CommandResult run = testsupport::RunCommand(command);
    EXPECT_EQ(run.code, 0) << command << "\n" << run.err;
    return run.out;
}

}  // namespace vellary::tools::test
