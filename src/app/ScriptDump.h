#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace vellary::host {
class HeadlessBackend;
}

namespace vellary::app {

class GameLoop;

// The state a script can dump and test (see the README's "Scripts" section): the screen, the
// frame and time, every UI element, the sounds, the data directory's files, the statics that
// outlive screens, and what was asked of the ads SDK, the java bridge and the browser.
nlohmann::json DumpState(const GameLoop& game, const host::HeadlessBackend& backend);
// The same on any backend, with no sounds (only the headless one records them): the page's
// window.vellary.dump().
nlohmann::json DumpState(const GameLoop& game);

// Every regular file of the data directory by bare name, except the temporary files of
// interrupted writes. A file too large to be a saved value shows {"size": bytes}.
nlohmann::json DataFiles(const std::string& directory);

// Text as a dump shows it: UTF-8 as it is; other text with each byte that is not part of a
// UTF-8 character written \xHH and each backslash \\, so no byte is hidden and the JSON stays
// valid.
std::string ShownText(const std::string& text);
// A value with every string (and key) shown that way, for printing.
nlohmann::json ShownValue(const nlohmann::json& value);

// Equal as dump values: numbers within float precision (the game's values are floats),
// everything else exactly.
bool SameValue(const nlohmann::json& a, const nlohmann::json& b);

}  // namespace vellary::app
