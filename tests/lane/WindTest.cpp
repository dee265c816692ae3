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
        {0.0f, 40},     {0.5f, 0},       {1.0f, -40},  {0.03125f, 38}, {0.09375f, 32},
        {0.59375f, -8}, {0.65625f, -12}, {-0.02f, 42}, {1.02f, -42},   {0.25f, 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindFromSpin(c.spin), c.wind) << "spin " << c.spin;
}

TEST(RollCameraPosition, HomeThenFollowsFromThreeToFiveSecondsThenHolds) {
    EXPECT_EQ(RollCameraPosition(0), kCameraHome);
    EXPECT_EQ(RollCameraPosition(3), kCameraHome);
    EXPECT_FLOAT_EQ(RollCameraPosition(3.01f).z, -0.48f);
    EXPECT_FLOAT_EQ(RollCameraPosition(4).z, 1.5f);
    EXPECT_FLOAT_EQ(RollCameraPosition(5).z, 3.5f);
    EXPECT_FLOAT_EQ(RollCameraPosition(7.9f).z, 3.5f);
}

}  // namespace
}  // namespace vellary::lane::test
