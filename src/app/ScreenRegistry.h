#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "host/Screen.h"
#include "screens/AppContext.h"

namespace vellary::app {

// Makes a screen's controller; the controller keeps the host and the game's context for its
// lifetime.
using ScreenFactory =
    std::function<std::unique_ptr<host::ScreenController>(host::Host&, screens::AppContext&)>;

// The screens the game can load, by name. A name of the game without a factory is a screen
// still to come: loading it is refused with a clear message and the menu shows a note.
class ScreenRegistry {
  public:
    // The names of the screens the game loads by name (the menu, the command line), in the
    // order of the game's list in ScreenRegistry.cpp; an overlay pushed over a screen is not
    // among them.
    static const std::vector<std::string>& GameScreenNames();

    // A controller made from the host and the game's context, or from the host alone when it
    // needs nothing the screens share.
    template <typename Controller>
    static ScreenFactory FactoryOf() {
        return [](host::Host& host, [[maybe_unused]] screens::AppContext& app)
                   -> std::unique_ptr<host::ScreenController> {
            if constexpr (std::is_constructible_v<Controller, host::Host&, screens::AppContext&>)
                return std::make_unique<Controller>(host, app);
            else
                return std::make_unique<Controller>(host);
        };
    }
    void Add(const std::string& name, ScreenFactory factory);
    template <typename Controller>
    void Add(const std::string& name) {
        Add(name, FactoryOf<Controller>());
    }
    bool Has(const std::string& name) const { return factories_.count(name) != 0; }
    // Nothing when no screen of that name is registered.
    std::unique_ptr<host::ScreenController> Make(const std::string& name, host::Host& host,
                                                 screens::AppContext& app) const;
    std::vector<std::string> Names() const;

  private:
    std::map<std::string, ScreenFactory> factories_;
};

// Every screen of the game: one line per screen in the list in ScreenRegistry.cpp.
ScreenRegistry GameScreens();

}  // namespace vellary::app
