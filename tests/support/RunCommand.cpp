/*
 * Runs shell commands for the tests, sending their output to two files in a temporary directory
 * that are read back before it is removed.
 */
#include "RunCommand.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "TempDir.h"

namespace vellary::testsupport {

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

CommandResult RunCommand(const std::string& command) {
    const TempDir dir("command");
    const std::string out = dir / "out", err = dir / "err";
    // The parentheses make a subshell, so the redirections cover all of a compound command such as
    // "a; b", not just its last part.
    const int status = std::system(("(" + command + ") >" + out + " 2>" + err).c_str());
    CommandResult result;
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    return result;
}

bool HasXvfbRun() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

}  // namespace vellary::testsupport
