// The game's layers talk to the platform only through the interfaces in src/host/*.h: no SDL,
// GL, Bullet or file system in game code, and no layer reaching into one above it. Inside the
// host, each backend keeps its library to itself: SDL and GL in sdl/, Bullet in physics/, the
// file system in core/. Above the game the frame loop and the script runner (app), the tools
// built on them and the command line over both stand in that order. The linker enforces the
// libraries; this reads every include of the game's, the host's and the front's own folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(VELLARY_SOURCE_DIR) / "src";

// Which project folders each layer may include besides its own and the host interfaces.
const std::map<std::string, std::set<std::string>> kMayUse = {
    {"rules", {}},
    {"screens", {}},
    {"lane", {"rules"}},
    {"modes", {"screens", "lane", "rules"}},
    {"calculator", {"screens", "rules"}},
    {"menus", {"screens", "rules"}},
};

// The host interfaces a layer may include; a layer not named here may include them all. The
// rules keep scores and saved values and meet the platform only through the file store.
const std::map<std::string, std::set<std::string>> kHostInterfacesOf = {
    {"rules", {"host/Files.h"}},
};

// Which host folders each host folder may include besides its own and the interfaces: the
// backends build on core's shared parts, and the window draws the physics world and the UI
// tree.
const std::map<std::string, std::set<std::string>> kHostMayUse = {
    {"core", {}},
    {"headless", {"core"}},
    {"physics", {"core"}},
    {"ui", {"core"}},
    {"sdl", {"core", "physics", "ui"}},
};

// The floors above the game, lowest first: the frame loop, the screen registry and the script
// runner (app); the simulator, the benchmarks, the heat map and the lane viewer (tools); the
// command line and its modes (cli). Each may use the game, the host and the floors below it.
const std::vector<std::string> kFrontFloors = {"app", "tools", "cli"};

// A library header, by the prefixes its includes start with, and the host folders it belongs
// to. Everything else in angle brackets is the standard library's, fine everywhere.
struct Library {
    std::set<std::string> prefixes;
    std::set<std::string> hostFolders;
};
const std::map<std::string, Library> kLibraries = {
    {"SDL", {{"SDL"}, {"sdl"}}},
    {"GL", {{"GL", "EGL"}, {"sdl"}}},
    {"stb", {{"stb"}, {"sdl"}}},
    {"Bullet", {{"bullet", "bt", "Bullet"}, {"physics"}}},
    {"the file system", {{"filesystem"}, {"core"}}},
    {"JSON", {{"nlohmann"}, {"physics", "ui"}}},
};

// The library an angle-bracket header belongs to, or "" for a standard header.
std::string LibraryOf(const std::string& name) {
    for (const auto& [library, what] : kLibraries)
        for (const std::string& p : what.prefixes)
            if (name.rfind(p, 0) == 0 || name.find("/" + p) != std::string::npos) return library;
    return "";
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

// The first folder of a project include ("rules" of "rules/ScoreSheet.h"), "" for none.
std::string FolderOf(const std::string& include) {
    const auto slash = include.find('/');
    return slash == std::string::npos ? "" : include.substr(0, slash);
}

// A host interface: a header straight in src/host ("host/Files.h").
bool HostInterface(const std::string& include) {
    return FolderOf(include) == "host" && include.find('/', 5) == std::string::npos;
}

// The host folder of an include ("sdl" of "host/sdl/SdlWindow.h"), "" for an interface or a
// header outside the host.
std::string HostFolderOf(const std::string& include) {
    if (FolderOf(include) != "host" || HostInterface(include)) return "";
    const std::string rest = include.substr(5);
    return rest.substr(0, rest.find('/'));
}

// Calls check(include, angle, where) for every include of every file below dir, where is
// "path:line"; the number of files read.
int EachInclude(const fs::path& dir, bool recursive,
                const std::function<void(const std::string&, bool, const std::string&)>& check) {
    int files = 0;
    auto read = [&](const fs::directory_entry& entry) {
        if (!entry.is_regular_file()) return;
        ++files;
        std::ifstream in(entry.path());
        std::string line, what;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            bool angle = false;
            if (!ParseInclude(line, what, angle)) continue;
            check(what, angle,
                  entry.path().lexically_relative(kSource).string() + ":" + std::to_string(number));
        }
    };
    if (recursive)
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            read(entry);
    else
        for (const auto& entry : fs::directory_iterator(dir))
            read(entry);
    return files;
}

TEST(Layers, GameCodeIncludesOnlyHostInterfacesAndTheLayersBelow) {
    int files = 0;
    // Named, not bound as a pair: the lambdas below capture them.
    for (const auto& entry : kMayUse) {
        const auto& layer = entry.first;
        const auto& allowed = entry.second;
        if (!fs::exists(kSource / layer)) continue;
        const auto interfaces = kHostInterfacesOf.find(layer);
        files += EachInclude(
            kSource / layer, true,
            [&](const std::string& what, bool angle, const std::string& where) {
                if (angle) {
                    EXPECT_EQ(LibraryOf(what), "") << where << " includes <" << what << ">";
                    return;
                }
                const std::string folder = FolderOf(what);
                const bool hostInterface =
                    HostInterface(what) &&
                    (interfaces == kHostInterfacesOf.end() || interfaces->second.count(what));
                EXPECT_TRUE(folder == layer || hostInterface || allowed.count(folder))
                    << where << " includes \"" << what << "\"";
            });
    }
    EXPECT_GT(files, 0) << "no game code found under " << kSource;
}

// The interfaces the game includes are plain C++: no library of any backend, and nothing of the
// backends' own folders.
TEST(Layers, HostInterfacesIncludeNoBackend) {
    const int files = EachInclude(
        kSource / "host", false, [](const std::string& what, bool angle, const std::string& where) {
            if (angle)
                EXPECT_EQ(LibraryOf(what), "") << where << " includes <" << what << ">";
            else
                EXPECT_TRUE(HostInterface(what)) << where << " includes \"" << what << "\"";
        });
    EXPECT_GT(files, 0) << "no host interfaces found under " << kSource / "host";
}

// Each backend's library stays in its folder, and the host never reaches up into the game.
TEST(Layers, EachHostLibraryStaysInItsBackend) {
    int files = 0;
    for (const auto& entry : kHostMayUse) {
        const auto& folder = entry.first;
        const auto& allowed = entry.second;
        if (!fs::exists(kSource / "host" / folder)) continue;
        files += EachInclude(
            kSource / "host" / folder, true,
            [&](const std::string& what, bool angle, const std::string& where) {
                if (angle) {
                    const std::string library = LibraryOf(what);
                    EXPECT_TRUE(library.empty() || kLibraries.at(library).hostFolders.count(folder))
                        << where << " includes <" << what << "> (" << library << ")";
                    return;
                }
                const std::string other = HostFolderOf(what);
                EXPECT_TRUE(HostInterface(what) || other == folder || allowed.count(other))
                    << where << " includes \"" << what << "\"";
            });
    }
    EXPECT_GT(files, 0) << "no host backends found under " << kSource / "host";
}

// The frame loop and the script runner know nothing of the tools or the command line, and the
// tools nothing of the command line; the game and the host know none of the three.
TEST(Layers, EachFrontFloorIncludesOnlyTheFloorsBelowIt) {
    int files = 0;
    for (std::size_t floor = 0; floor < kFrontFloors.size(); ++floor) {
        const std::set<std::string> above(kFrontFloors.begin() + floor + 1, kFrontFloors.end());
        files += EachInclude(kSource / kFrontFloors[floor], true,
                             [&](const std::string& what, bool angle, const std::string& where) {
                                 EXPECT_TRUE(angle || !above.count(FolderOf(what)))
                                     << where << " includes \"" << what << "\"";
                             });
    }
    EXPECT_GT(files, 0) << "no front floors found under " << kSource;
}

}  // namespace
