// The follow-the-ball camera over a whole roll, on a made-up ball that runs down the lane with a
// hook, hits the pins and slows in the pit: the ride starts at home, keeps its distance behind
// the ball, never jumps from one frame to the next, hands over to the dolly without a jump, ends
// where the usual dolly ends, and plays the same on a slow machine as on a fast one.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lane/FollowCamera.h"
#include "lane/LaneDef.h"

namespace vellary::lane::test {
namespace {

// The ball t seconds after the launch: 15 units a second from the start spot, hooking left,
// slowed by the pins from the head pin on and at rest in the pit.
host::Vec3 BallAt(float t) {
    const float z = -8 + 15 * t;
    if (z < 6) return {-0.05f * t * t * 15, 1, z};
    const float past = std::min(t - 14 / 15.0f, 1.0f);
    const float hook = -0.05f * (14 / 15.0f) * (14 / 15.0f) * 15;
    return {hook - 0.4f * past, 0.4f, 6 + 3 * past - 1.5f * past * past};
}

struct Frame {
    float t;
    host::Vec3 camera;
};

// The camera of every frame at this frame rate, up to 8 s.
std::vector<Frame> RunAt(float fps) {
    std::vector<Frame> frames;
    host::Vec3 camera = kCameraHome;
    const float dt = 1 / fps;
    for (int k = 1; k * dt <= 8; ++k) {
        const float t = static_cast<float>(k) * dt;
        camera = FollowCameraPosition(t, dt, BallAt(t), camera);
        frames.push_back({t, camera});
    }
    return frames;
}

float Distance(host::Vec3 a, host::Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

TEST(FollowCamera, RidesBehindTheBallThenJoinsTheDollyWithoutAJump) {
    const std::vector<Frame> frames = RunAt(60);
    EXPECT_LT(Distance(frames.front().camera, kCameraHome), 0.3f) << "starts from home";
    float biggestStep = 0;
    host::Vec3 before = kCameraHome;
    for (const Frame& f : frames) {
        const host::Vec3 ball = BallAt(f.t);
        if (ball.z < -1) {
            EXPECT_NEAR(f.camera.z, ball.z - kFollowBehind, 0.01f) << "behind the ball at " << f.t;
            EXPECT_NEAR(f.camera.x, ball.x * 0.6f, 0.1f) << "with its hook at " << f.t;
        }
        EXPECT_LE(f.camera.z, kFollowStop + 1e-4f) << "short of the pins until the dolly";
        if (f.t > 3) break;
        EXPECT_FLOAT_EQ(f.camera.y, kCameraHome.y);
        // The ball moves 0.25 a frame at 60 frames a second; the camera no more.
        biggestStep = std::max(biggestStep, Distance(f.camera, before));
        before = f.camera;
    }
    EXPECT_LT(biggestStep, 0.26f);
    // The hand-over and the dolly: small, even steps to the usual dolly's end.
    for (const Frame& f : frames) {
        if (f.t <= 3) continue;
        EXPECT_LT(Distance(f.camera, before), 0.05f) << "at " << f.t;
        before = f.camera;
    }
    const host::Vec3 end = RollCameraPosition(5, kCameraHome);
    EXPECT_LT(Distance(frames.back().camera, end), 1e-4f);
}

TEST(FollowCamera, ASlowMachineSeesTheSameRoll) {
    const std::vector<Frame> fast = RunAt(120), slow = RunAt(24);
    for (const float at : {0.25f, 0.5f, 0.75f, 1.0f, 2.0f, 3.5f, 4.25f, 5.5f, 7.5f}) {
        const auto near = [at](const std::vector<Frame>& frames) {
            host::Vec3 camera = kCameraHome;
            for (const Frame& f : frames)
                if (f.t <= at + 1e-4f) camera = f.camera;
            return camera;
        };
        // Both rates have a frame at each of these times.
        EXPECT_LT(Distance(near(fast), near(slow)), 0.01f) << "at " << at << " s";
    }
}

}  // namespace
}  // namespace vellary::lane::test
