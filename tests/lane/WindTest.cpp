#include <gtest/gtest.h>

#include "lane/LaneDef.h"
#include "lane/Wind.h"

namespace vellary::lane::test {
namespace {

// Halves go to the even neighbour, and a meter fixed while it overshoots gives a little beyond
// the outermost values.
TEST(WindFromSpin, RoundsSpinTimesEightyHalvesToEven) {
    struct Case {
        float spin;
        float wind;
    };
    const Case cases[] = {
        {0.0f, 40},
        {0.5f, 0},
        {1.0f, -40},
        {0.03125f, 38},
        {0.09375f, 32},
        {0.59375f, -8},
        {0.65625f, -12},
        {-0.02f, 42},
        {1.02f, -42},
        {0.25f, 20},
        {-0.03125f, 42},
        // Just under 1/160: Spin × 80 is 0.49999997, and the single-precision sum with 0.5
        // rounds up to 1, so the wind is one off the centre; rounding a itself would say 40.
        {0.00624999963f, 39},
        {-0.00624999963f, 41},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindFromSpin(c.spin), c.wind) << "spin " << c.spin;
}

// The camera moves only inside 3-5 s; every other frame leaves it where it is.
TEST(RollCameraPosition, FollowsFromThreeToFiveSecondsAndOtherwiseStays) {
    struct Case {
        const char* what;
        float t;
        host::Vec3 current;
        float z;
    };
    const host::Vec3 held{0, 3.5f, 2.9f};
    const Case cases[] = {
        {"at home before 3 s", 0.5f, kCameraHome, -11},
        {"3 s itself is still home", 3, kCameraHome, -11},
        {"jumps to the lane just after 3 s", 3.01f, kCameraHome, -0.48f},
        {"runs with the ball", 4, {0, 3.5f, -0.48f}, 1.5f},
        {"reaches 3.5 at 5 s", 5, {0, 3.5f, 1.5f}, 3.5f},
        {"after 5 s holds the last frame's place", 5.2f, held, 2.9f},
        {"and holds it to the end", 7.9f, held, 2.9f},
        {"a frame that skipped 3-5 s leaves it at home", 5.6f, kCameraHome, -11},
    };
    for (const auto& c : cases) {
        const host::Vec3 p = RollCameraPosition(c.t, c.current);
        EXPECT_FLOAT_EQ(p.z, c.z) << c.what;
        EXPECT_FLOAT_EQ(p.y, 3.5f) << c.what;
        EXPECT_FLOAT_EQ(p.x, 0) << c.what;
    }
}

// Frames of 0.3 s from the launch: the camera ends the roll where the last frame before 5 s
// put it, not at a fixed 3.5.
TEST(RollCameraPosition, AFollowerOverFramesHoldsTheLastFollowedPlace) {
    host::Vec3 camera = kCameraHome;
    float lastFollowed = 0;
    const float dt = 0.3f;
    for (float t = dt; t <= 8; t += dt) {
        camera = RollCameraPosition(t, camera);
        if (t > 3 && t <= 5) lastFollowed = t * 2 - 6.5f;
    }
    EXPECT_LT(lastFollowed, 3.5f);
    EXPECT_FLOAT_EQ(camera.z, lastFollowed);
}

}  // namespace
}  // namespace vellary::lane::test
