// The script runner on any bytes: a script that parses runs on the headless game, its first
// screen and its commands as written, with every frame count held to a few frames (the fuzzer
// is after the commands, not the hours of play a large count asks for) and dumps kept off the
// disk. The saved state lives in one private folder for the whole run.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Script.h"
#include "app/ScriptRunner.h"

using namespace vellary;

namespace {

constexpr std::size_t kMostCommands = 24;
constexpr std::int64_t kMostFrames = 4;

const std::string& DataFolder() {
    static const std::string folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vellary-fuzz-XXXXXX").string();
        return std::string(::mkdtemp(pattern.data()) ? pattern : "");
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<app::ScriptCommand> commands;
    app::ScriptError error;
    if (!app::ParseScript(std::string(reinterpret_cast<const char*>(data), size), commands, error))
        return 0;
    if (commands.size() > kMostCommands || DataFolder().empty()) return 0;
    for (app::ScriptCommand& c : commands) {
        using Kind = app::ScriptCommand::Kind;
        if (c.kind == Kind::Frames) c.count = std::min(c.count, kMostFrames);
        if (c.kind == Kind::Seconds) c.x = std::min(c.x, 0.05);
        if (c.kind == Kind::Dump) c.word.clear();
    }
    // Each input starts from an empty folder, so a finding replays on its own.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder(), ec))
        std::filesystem::remove_all(entry.path(), ec);
    app::GameOptions options;
    options.dataDirectory = DataFolder();
    std::ostringstream out, err;
    app::RunCommands(commands, "fuzz", options, out, err);
    return 0;
}
