#pragma once

#include <string>

namespace vellary::host {

// Where scenes/ and assets/ are: $VELLARY_CONTENT when set, else the source tree the game was
// built from.
std::string ContentRoot();

// The per-user folder for saved state: $XDG_DATA_HOME/vellary, else ~/.local/share/vellary,
// else ./vellary-data when there is no home. Not created here.
std::string DefaultDataDirectory();

}  // namespace vellary::host
