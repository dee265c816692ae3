#pragma once

#include <nlohmann/json.hpp>

namespace vellary::host {
class HeadlessBackend;
}

namespace vellary::app {

class Game;

// The state a script can dump and test (see the README's "Scripts" section): the screen, the
// frame and time, every UI element, the sounds, the data directory's files, the statics that
// outlive screens, and what was asked of the ads SDK, the java bridge and the browser.
nlohmann::json DumpState(const Game& game, const host::HeadlessBackend& backend);

// Equal as dump values: numbers within float precision (the game's values are floats),
// everything else exactly.
bool SameValue(const nlohmann::json& a, const nlohmann::json& b);

}  // namespace vellary::app
