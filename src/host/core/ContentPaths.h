#pragma once

#include <string>

namespace vellary::host {

// Where scenes/ and assets/ are: $VELLARY_CONTENT when set, else the source tree the game was
// built from.
std::string ContentRoot();

// The per-user folder for saved state: $XDG_DATA_HOME/vellary when it is an absolute path, else
// $HOME/.local/share/vellary; "" when neither is set to one (the game then keeps nothing). Not
// created here.
std::string DefaultDataDirectory();

}  // namespace vellary::host
