#include "app/ScreenRegistry.h"

#include "calculator/ScoreCal.h"
#include "menus/MainMenu.h"
#include "menus/MyRecord.h"
#include "menus/Setting.h"
#include "menus/Tutorial.h"
#include "modes/AIPlay.h"
#include "modes/DualPlay.h"
#include "modes/PartyPlay.h"
#include "modes/Practice.h"
#include "modes/Replay.h"
#include "modes/SinglePlay.h"

namespace vellary::app {

namespace {

// The game's screens, one line each: its name, its controller, and whether it is loaded by name
// (the menu, the command line) or only pushed over another screen.
struct ScreenEntry {
    const char* name;
    ScreenFactory factory;
    bool loaded = true;
};

const std::vector<ScreenEntry>& GameScreenList() {
    static const std::vector<ScreenEntry> screens = {
        {"MainMenu", ScreenRegistry::FactoryOf<menus::MainMenu>()},
        {"SinglePlay", ScreenRegistry::FactoryOf<modes::SinglePlay>()},
        {"AIPlay", ScreenRegistry::FactoryOf<modes::AIPlay>()},
        {"DualPlay", ScreenRegistry::FactoryOf<modes::DualPlay>()},
        {"PartyPlay", ScreenRegistry::FactoryOf<modes::PartyPlay>()},
        {"Practice", ScreenRegistry::FactoryOf<modes::Practice>()},
        {"MyRecord", ScreenRegistry::FactoryOf<menus::MyRecord>()},
        {"ScoreCal", ScreenRegistry::FactoryOf<calculator::ScoreCal>()},
        {"Setting", ScreenRegistry::FactoryOf<menus::Setting>()},
        // Pushed over a play screen by its replay button, never loaded by the menu.
        {"Replay", ScreenRegistry::FactoryOf<modes::Replay>(), false},
        // How to throw, pushed over the screen that shows it (the settings' How to Play).
        {"Tutorial", ScreenRegistry::FactoryOf<menus::Tutorial>(), false},
    };
    return screens;
}

}  // namespace

const std::vector<std::string>& ScreenRegistry::GameScreenNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> loaded;
        for (const ScreenEntry& screen : GameScreenList())
            if (screen.loaded) loaded.emplace_back(screen.name);
        return loaded;
    }();
    return names;
}

// Adding a name again replaces its earlier factory.
void ScreenRegistry::Add(const std::string& name, ScreenFactory factory) {
    factories_[name] = std::move(factory);
}

std::unique_ptr<host::ScreenController> ScreenRegistry::Make(const std::string& name,
                                                             host::Host& host,
                                                             screens::AppContext& app) const {
    const auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    return it->second(host, app);
}

// The names come out sorted, because the map orders its keys, not in the order they were added.
std::vector<std::string> ScreenRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : factories_)
        names.push_back(name);
    return names;
}

ScreenRegistry GameScreens() {
    ScreenRegistry screens;
    for (const ScreenEntry& screen : GameScreenList())
        screens.Add(screen.name, screen.factory);
    return screens;
}

}  // namespace vellary::app
