#pragma once

#include <gtest/gtest.h>

#include <string>

#include "RunCommand.h"

namespace vellary::app::test {

// What `vellary sim ARGS` printed to stdout; the run must succeed.
inline std::string RunSim(const std::string& args) {
    const std::string command = std::string(VELLARY_BINARY) + " sim " + args;
    const testsupport::CommandResult run = testsupport::RunCommand(command);
    EXPECT_EQ(run.code, 0) << command << "\n" << run.err;
    return run.out;
}

}  // namespace vellary::app::test
