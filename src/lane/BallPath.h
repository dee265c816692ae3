#pragma once

#include <vector>

#include "lane/LaneDef.h"

namespace vellary::lane {

// One board of the lane in world units (the spots' 12 inches are 0.7 units; a board is
// 1.064 in), and one world unit in metres at the real scale.
inline constexpr float kBoardUnits = 0.0622f;
inline constexpr float kMetresPerUnit = 0.0254f * 12.0f / 0.7f;

// Where the ball's centre was at the end of one physics tick: seconds since the launch and
// its world position.
struct BallSample {
    float t = 0;
    host::Vec3 position;
};

// How the ball came into the rack, read off its path where it crosses the head pin's z.
// Boards from the head pin's centre line, positive toward +x; the angle of its path from
// straight down the lane in degrees, positive toward +x; its speed in km/h at the real scale.
// The line it comes in on is taken just before it can first touch the head pin (the ball's
// and the belly's radii short of the pin), so the hit itself bends nothing: the boards are
// where that line crosses the head pin's z.
struct RollEntry {
    bool reached = false;  // false: the ball never came that far down the lane (a gutter ball)
    float boards = 0;
    float angle = 0;
    float speed = 0;
};

// The ball's centre tick by tick from the launch, as the roll driver records it when asked.
class BallPath {
  public:
    void Clear() { samples_.clear(); }
    void Add(float t, host::Vec3 position) { samples_.push_back({t, position}); }
    const std::vector<BallSample>& Samples() const { return samples_; }
    RollEntry Entry() const;

  private:
    std::vector<BallSample> samples_;
};

// The entry of a path (ticks in order). headZ: the head pin's z; contactZ: the z of the
// ball's centre short of which it cannot touch the head pin yet.
RollEntry EntryOf(const std::vector<BallSample>& path, float headZ = kPinSpots[0].z,
                  float contactZ = kEntryLineZ);

}  // namespace vellary::lane
