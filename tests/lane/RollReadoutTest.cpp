#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "lane/RollReadout.h"
#include "rules/Leave.h"

namespace vellary::lane::test {
namespace {

// A roll curled left by the wind (a hook into the pocket right of the head pin).
RollRecord Rolled(float boards, float angle, float speed, std::initializer_list<int> left,
                  std::initializer_list<int> felledBefore = {}) {
    RollRecord r;
    r.Wind = -16;
    r.counted = true;
    r.entry = {true, boards, angle, speed};
    r.racked.fill(true);
    for (int n : felledBefore)
        r.racked[rules::SpotOf(n)] = false;
    for (int n : left)
        r.standing[rules::SpotOf(n)] = true;
    return r;
}

TEST(RollReadout, ThreeRecordedRollsReadAsABowlerReadsThem) {
    struct Case {
        const char* what;
        RollRecord roll;
        const char* readout;
    };
    const Case cases[] = {
        // Curling in from the right into the pocket: the ball runs toward the head pin.
        {"pocket", Rolled(2.83f, -1.68f, 20.9f, {}),
         "2.8 boards right \u00b7 pocket\n1.7\u00b0 in \u00b7 21 km/h\nstrike"},
        {"head-on", Rolled(-0.42f, 0.6f, 23.8f, {7, 10}),
         "0.4 boards left \u00b7 head-on\n0.6\u00b0 in \u00b7 24 km/h\n7-10 split"},
        {"light", Rolled(5.1f, -2.2f, 18.3f, {5, 8}),
         "5.1 boards right \u00b7 light\n2.2\u00b0 in \u00b7 18 km/h\nthe 5-8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Readout(c.roll), c.readout) << c.what;
}

TEST(RollReadout, TheBoardsSideAndTheLeaveInTheGamesWords) {
    // A wind pushing right curls the ball in from the left: the pocket is left of the head pin,
    // and on the other side the ball is off it, whatever the boards. Without wind, either side.
    EXPECT_EQ(BoardWords({true, 3.0f, 1.5f, 20}, 12), "3.0 boards right");
    EXPECT_EQ(BoardWords({true, -3.0f, 1.5f, 20}, 12), "3.0 boards left \u00b7 pocket");
    EXPECT_EQ(BoardWords({true, 2.8f, 0.7f, 18}, 0), "2.8 boards right \u00b7 pocket");
    EXPECT_EQ(BoardWords({true, 1.4f, -1, 20}, -8), "1.4 boards right \u00b7 high");
    EXPECT_EQ(BoardWords({true, -9.9f, 2.5f, 21}, 0), "9.9 boards left \u00b7 wide");
    EXPECT_EQ(BoardWords({false, 0, 0, 0}, 0), "never reached the pins");
    EXPECT_EQ(EntryWords({true, 2.8f, 0.7f, 18.3f}), "0.7\u00b0 out \u00b7 18 km/h");
    // Dead on the head pin's line: no side, no way in or out.
    EXPECT_EQ(Readout(Rolled(-0.01f, 0.004f, 19.9f, {})),
              "0.0 boards \u00b7 head-on\n0.0\u00b0 \u00b7 20 km/h\nstrike");

    EXPECT_EQ(LeaveWords(Rolled(3, -1, 20, {10})), "the 10 pin");
    EXPECT_EQ(LeaveWords(Rolled(3, -1, 20, {6, 10})), "the 6-10");
    EXPECT_EQ(LeaveWords(Rolled(3, -1, 20, {}, {1, 2, 3, 5})), "spare");
    EXPECT_EQ(LeaveWords(Rolled(3, -1, 20, {4}, {1, 2, 3, 5})), "the 4 pin");
    EXPECT_EQ(LeaveWords(Rolled(9, -1, 20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})), "no pins down");
    RollRecord gutter = Rolled(0, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    gutter.entry.reached = false;
    EXPECT_EQ(Readout(gutter), "never reached the pins\ngutter ball");
    // A ball that ran down the gutter past the head pin's line: over the gutter, not the lane.
    EXPECT_EQ(Readout(Rolled(-24.8f, 0, 19, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})),
              "24.8 boards left \u00b7 in the gutter\n0.0\u00b0 \u00b7 19 km/h\ngutter ball");
    EXPECT_EQ(BoardWords({true, 19.9f, 0, 20}, 0), "19.9 boards right \u00b7 wide");
}

// The readout's lane edge is the lane file's: the lane and the deck are that wide.
TEST(RollReadout, TheLaneEdgeIsTheLaneFiles) {
    std::ifstream in(std::string(VELLARY_SOURCE_DIR) + "/scenes/Lane.json");
    const auto lane = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(lane.is_object());
    int found = 0;
    for (const auto& piece : lane["pieces"])
        if (piece.value("name", "") == "Lane" || piece.value("name", "") == "PinDeck") {
            ++found;
            EXPECT_FLOAT_EQ(piece["halfExtents"][0].get<float>(), kLaneHalfWidth)
                << piece.value("name", "");
        }
    EXPECT_EQ(found, 2);
}

}  // namespace
}  // namespace vellary::lane::test
