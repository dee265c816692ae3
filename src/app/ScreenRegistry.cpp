#include "app/ScreenRegistry.h"

#include "calculator/ScoreCal.h"
#include "menus/MainMenu.h"
#include "menus/MyRecord.h"
#include "menus/Setting.h"
#include "menus/Tutorial.h"
#include "modes/AIPlay.h"
#include "modes/DualPlay.h"
#include "modes/Replay.h"
#include "modes/SinglePlay.h"

namespace vellary::app {

const std::vector<std::string>& ScreenRegistry::GameScreenNames() {
    static const std::vector<std::string> names = {"MainMenu", "SinglePlay", "AIPlay", "DualPlay",
                                                   "MyRecord", "ScoreCal",   "Setting"};
    return names;
}

void ScreenRegistry::Add(const std::string& name, ScreenFactory factory) {
    factories_[name] = std::move(factory);
}

std::unique_ptr<host::ScreenController> ScreenRegistry::Make(const std::string& name,
                                                             host::Host& host,
                                                             kit::AppContext& app) const {
    const auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    return it->second(host, app);
}

std::vector<std::string> ScreenRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : factories_)
        names.push_back(name);
    return names;
}

ScreenRegistry GameScreens() {
    ScreenRegistry screens;
    screens.Add<menus::MainMenu>("MainMenu");
    screens.Add<modes::SinglePlay>("SinglePlay");
    screens.Add<modes::AIPlay>("AIPlay");
    screens.Add<modes::DualPlay>("DualPlay");
    screens.Add<calculator::ScoreCal>("ScoreCal");
    screens.Add<menus::MyRecord>("MyRecord");
    screens.Add<menus::Setting>("Setting");
    // Pushed over a play screen by its replay button, never loaded by the menu.
    screens.Add<modes::Replay>("Replay");
    // How to throw, pushed over the screen that shows it (the settings' How to Play).
    screens.Add<menus::Tutorial>("Tutorial");
    return screens;
}

}  // namespace vellary::app
