// The game's layers talk to the platform only through the interfaces in src/host/*.h: no SDL,
// GL, Bullet or file system in game code, and no layer reaching into one above it. The linker
// enforces the libraries; this reads every include of the game's own folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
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
bool PlatformHeader(const std::string& name) {
    for (const char* p : {"SDL", "GL", "bullet", "bt", "filesystem", "nlohmann", "stb_"})
        if (name.rfind(p, 0) == 0 || name.find(std::string("/") + p) != std::string::npos)
            return true;
    return false;
}

// The header named by an #include line and whether it is in angle brackets; false when the line
// is no include.
bool ParseInclude(const std::string& line, std::string& name, bool& angle) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return false;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return false;
    i = line.find_first_of("<\"", i + 7);
    if (i == std::string::npos) return false;
    angle = line[i] == '<';
    const std::size_t end = line.find(angle ? '>' : '"', i + 1);
    if (end == std::string::npos) return false;
    name = line.substr(i + 1, end - i - 1);
    return true;
}

TEST(Layers, GameCodeIncludesOnlyHostInterfacesAndTheLayersBelow) {
    const fs::path src = fs::path(VELLARY_SOURCE_DIR) / "src";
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
                std::string what;
                bool angle = false;
                if (!ParseInclude(line, what, angle)) continue;
                const std::string where =
                    entry.path().lexically_relative(src).string() + ":" + std::to_string(number);
                if (angle) {
                    EXPECT_FALSE(PlatformHeader(what)) << where << " includes <" << what << ">";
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
