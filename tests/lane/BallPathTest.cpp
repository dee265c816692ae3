#include <gtest/gtest.h>

#include <cmath>

#include "lane/BallPath.h"

namespace vellary::lane::test {
namespace {

// A ball rolling straight at `degrees` from the lane's axis at `speed` units/s, passing x0 at
// z = 0, one sample a 0.02 s tick; from bendZ on it turns hard (as when it meets a pin).
std::vector<BallSample> StraightPath(float x0, float degrees, float speed, float bendZ = 100) {
    std::vector<BallSample> path;
    const float a = degrees / 57.29578f;
    const float vx = speed * std::sin(a), vz = speed * std::cos(a);
    float x = x0 - vx * 8 / vz, z = -8;
    for (int i = 1; i < 150 && z < 9; ++i) {
        const bool bent = z >= bendZ;
        x += (bent ? -vz : vx) * 0.02f;
        z += vz * 0.02f;
        path.push_back({i * 0.02f, {x, 0.2585f, z}});
    }
    return path;
}

TEST(BallEntry, ReadsBoardsAngleAndSpeedAtTheHeadPin) {
    struct Case {
        float xAtHeadPin, degrees, speed;
    };
    for (const Case c : {Case{0, 0, 14}, Case{-0.1555f, 3, 13}, Case{0.311f, -5.5f, 15}}) {
        // Where the straight line crosses the head pin's z.
        const float x0 = c.xAtHeadPin - std::tan(c.degrees / 57.29578f) * kPinSpots[0].z;
        const RollEntry e = EntryOf(StraightPath(x0, c.degrees, c.speed));
        ASSERT_TRUE(e.reached);
        EXPECT_NEAR(e.boards, c.xAtHeadPin / kBoardUnits, 0.02f) << c.degrees;
        EXPECT_NEAR(e.angle, c.degrees, 0.01f);
        EXPECT_NEAR(e.speed, c.speed * kMetresPerUnit * 3.6f, 0.01f);
    }
}

// The line is the one the ball came in on: a turn once it can touch the head pin moves
// neither the boards nor the angle, and a ball that never got there has no entry.
TEST(BallEntry, TakesTheLineBeforeTheHitAndNothingFromAGutterBall) {
    const RollEntry bent = EntryOf(StraightPath(-0.2f, 2, 14, kEntryLineZ + 0.05f));
    const RollEntry straight = EntryOf(StraightPath(-0.2f, 2, 14));
    ASSERT_TRUE(bent.reached);
    EXPECT_FLOAT_EQ(bent.boards, straight.boards);
    EXPECT_FLOAT_EQ(bent.angle, straight.angle);

    auto gutter = StraightPath(0, 0, 14);
    while (!gutter.empty() && gutter.back().position.z >= kEntryLineZ)
        gutter.pop_back();
    EXPECT_FALSE(EntryOf(gutter).reached);
    EXPECT_FALSE(EntryOf({}).reached);
}

}  // namespace
}  // namespace vellary::lane::test
