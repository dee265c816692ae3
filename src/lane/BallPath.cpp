#include "lane/BallPath.h"

#include <cmath>
#include "host/FloatMath.h"

namespace vellary::lane {

RollEntry BallPath::Entry() const {
    return EntryOf(samples_);
}

RollEntry EntryOf(const std::vector<BallSample>& path, float headZ, float contactZ) {
    RollEntry entry;
    // The first tick at or past the contact line, and a tick a little before it: three ticks
    // (0.06 s, about 0.8 units) give the line the ball is on without the noise of one step.
    std::size_t at = 0;
    while (at < path.size() && path[at].position.z < contactZ)
        ++at;
    if (at == 0 || at == path.size()) return entry;
    const std::size_t from = at >= 3 ? at - 3 : 0;
    const BallSample& a = path[from];
    const BallSample& b = path[at];
    const float dt = b.t - a.t;
    const float dx = b.position.x - a.position.x, dy = b.position.y - a.position.y,
                dz = b.position.z - a.position.z;
    if (dt <= 0 || dz <= 0) return entry;
    const float x = b.position.x + (headZ - b.position.z) * dx / dz;
    entry.reached = true;
    entry.boards = (x - kPinSpots[0].x) / kBoardUnits;
    entry.angle = host::Atan2(dx, dz) * 57.29578f;
    entry.speed = std::sqrt(dx * dx + dy * dy + dz * dz) / dt * kMetresPerUnit * 3.6f;
    return entry;
}

}  // namespace vellary::lane
