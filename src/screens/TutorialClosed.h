#pragma once

#include <functional>

namespace vellary::screens {

// What a screen that pushes the tutorial's pages over itself hears as they close, given as the
// push's argument (System::PushScreen("Tutorial", TutorialClosed{...})): true when the last
// page's button passed them, false when the back key left them.
using TutorialClosed = std::function<void(bool passed)>;

}  // namespace vellary::screens
