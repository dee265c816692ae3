#pragma once

#include <functional>
#include <string>

#include "app/GameLoop.h"

namespace vellary::tools {

// The frame benchmark's player on a play screen: three throw steps at fixed game times in
// every cycle (spin, direction, power a little apart, then the 8-second roll), so the figures
// cover aiming and rolling frames alike. It plays as a returning player, past the tutorial.
// A screen without a TouchFire handler is left alone.
class BenchPlay {
  public:
    // Seconds of game time: the three steps of a cycle, and the cycle's length.
    static constexpr float kSteps[3] = {1.0f, 1.6f, 2.2f};
    static constexpr float kCycle = 11;

    // Before the game starts: the data folder of a player who has seen the tutorial.
    static void PrepareDataDirectory(const std::string& directory);

    explicit BenchPlay(app::GameLoop& game);
    // After each frame: the throw steps due by now.
    void AfterFrame();
    // The frame just run belongs to a roll (between a launch and its count).
    bool Rolling() const { return rolling_; }
    // The screen is one the player throws on.
    bool Plays() const { return static_cast<bool>(touchFire_); }

  private:
    app::GameLoop& game_;
    std::function<void()> touchFire_;
    float cycleStart_ = 0;
    int nextStep_ = 0;
    bool rolling_ = false;
};

}  // namespace vellary::tools
