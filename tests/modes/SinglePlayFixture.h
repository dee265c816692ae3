#pragma once

#include <gtest/gtest.h>

#include <string>

#include "PlayScreenFixture.h"
#include "modes/SinglePlay.h"

namespace vellary::modes {

// The single-player screen on the headless host.
class SinglePlayFixture : public PlayScreenFixture {
  protected:
    SinglePlayFixture() : PlayScreenFixture("single") {}

    // A player who has seen the tutorial.
    void Returning() { Write("/Initial.txt", "0"); }
    void Open(const std::string& screen = "SinglePlay") { PlayScreenFixture::Open(screen); }

    SinglePlay& Screen() { return *dynamic_cast<SinglePlay*>(G().Game().Controller()); }
    lane::ThrowController& Throw() override { return Screen().Throw(); }

    // Three touches a few frames apart, then the roll's 8 seconds.
    void Roll() {
        Tap();
        G().Frames(6);
        Tap();
        G().Frames(6);
        Tap();
        G().Seconds(8.3f);
    }
};

}  // namespace vellary::modes
