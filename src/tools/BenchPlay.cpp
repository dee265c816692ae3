#include "tools/BenchPlay.h"

#include <fstream>

#include "lane/LaneDef.h"

namespace vellary::tools {

void BenchPlay::PrepareDataDirectory(const std::string& directory) {
    std::ofstream(directory + "/Initial.txt", std::ios::binary) << "0";
}

BenchPlay::BenchPlay(app::GameLoop& game) : game_(game) {
    if (host::ScreenController* screen = game.Controller()) {
        auto handlers = screen->Handlers();
        if (const auto it = handlers.find("TouchFire"); it != handlers.end())
            touchFire_ = it->second;
    }
}

void BenchPlay::AfterFrame() {
    if (!touchFire_) return;
    const float t = game_.Time() - cycleStart_;
    // One step at most per call, so a long frame delays the later steps rather than firing them
    // together.
    if (nextStep_ < 3 && t >= kSteps[nextStep_]) {
        touchFire_();
        ++nextStep_;
    }
    rolling_ = nextStep_ == 3 && t >= kSteps[2] && t <= kSteps[2] + lane::kRollSeconds;
    if (t >= kCycle) {
        cycleStart_ = game_.Time();
        nextStep_ = 0;
    }
}

}  // namespace vellary::tools
