// The script reader on any bytes: every line parsed as the headless runner parses it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Script.h"

using namespace vellary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<app::ScriptCommand> commands;
    app::ScriptError error;
    app::ParseScript(std::string(reinterpret_cast<const char*>(data), size), commands, error);
    return 0;
}
