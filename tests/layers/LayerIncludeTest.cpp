// The game's layers talk to the platform only through the interfaces in src/host/*.h: no SDL,
// GL, Bullet or file system in game code, and no layer reaching into one above it. The linker
// enforces the libraries; this reads every include of the game's own folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Which project folders each layer may include besides its own and the host interfaces.
const std::map<std::string, std::set<std::string>> kMayUse = {
    {"rules", {}},
    {"kit", {}},
    {"lane", {"rules"}},
    {"modes", {"kit", "lane", "rules"}},
    {"calculator", {"kit", "rules"}},
    {"menus", {"kit", "rules"}},
};

// Standard headers are fine; platform and library headers are the host's business.
const std::regex kForbiddenSystem(R"(SDL|GL|GLES|bullet|bt[A-Z]|filesystem|nlohmann|stb_)");

TEST(Layers, GameCodeIncludesOnlyHostInterfacesAndTheLayersBelow) {
    const fs::path src = fs::path(VELLARY_SOURCE_DIR) / "src";
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    int files = 0;
    for (const auto& [layer, allowed] : kMayUse) {
        if (!fs::exists(src / layer)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(src / layer)) {
            if (!entry.is_regular_file()) continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string what = m[2];
                const std::string where =
                    entry.path().lexically_relative(src).string() + ":" + std::to_string(number);
                if (m[1] == "<") {
                    EXPECT_FALSE(std::regex_search(what, kForbiddenSystem))
                        << where << " includes <" << what << ">";
                    continue;
                }
                const auto slash = what.find('/');
                const std::string folder = slash == std::string::npos ? "" : what.substr(0, slash);
                const bool hostInterface =
                    folder == "host" && what.find('/', slash + 1) == std::string::npos;
                EXPECT_TRUE(folder == layer || hostInterface || allowed.count(folder))
                    << where << " includes \"" << what << "\"";
            }
        }
    }
    EXPECT_GT(files, 0) << "no game code found under " << src;
}

}  // namespace
