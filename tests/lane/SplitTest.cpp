#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "lane/LaneDef.h"
#include "rules/Leave.h"

namespace vellary::lane::test {
namespace {

// A leave in the bowlers' own numbers (1 the head pin, 7 and 10 the back corners), as "7-10".
std::array<bool, kPinCount> Leave(const std::string& pins) {
    std::array<bool, kPinCount> standing{};
    std::stringstream in(pins);
    std::string number;
    while (std::getline(in, number, '-'))
        if (!number.empty()) standing[rules::SpotOf(std::stoi(number))] = true;
    return standing;
}

TEST(IsSplit, ReadsTheLeavesAsBowlersDo) {
    struct Case {
        const char* leave;
        bool split;
    };
    const Case cases[] = {
        // A felled pin between two that stand, across the lane.
        {"7-10", true},
        {"4-6", true},
        {"2-7", true},
        {"3-10", true},
        {"7-9", true},
        {"5-7", true},
        {"8-10", true},
        {"4-9", true},
        {"4-7-10", true},
        {"2-10", true},
        // A felled pin immediately ahead of two that stand.
        {"5-6", true},
        {"4-5", true},
        {"7-8", true},
        {"9-10", true},
        {"2-3", true},
        {"5-6-9", true},
        // One group, a sleeper behind its pin, or the head pin up.
        {"6-10", false},
        {"4-7", false},
        {"2-4-5-8", false},
        {"1-2-4", false},
        {"2-8", false},
        {"3-9", false},
        {"2-4-5", false},
        {"3-6-9-10", false},
        {"10", false},
        {"", false},
        {"1-7-10", false},
        {"1-2-4-7", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rules::IsSplit(Leave(c.leave)), c.split) << c.leave;
        EXPECT_EQ(rules::LeaveName(Leave(c.leave)), c.leave);
    }
}

// The bowler stands at the foul line looking down the lane (+z), his right hand toward +x: the
// 3, 6, 9 and 10 stand on his right, the 2, 4, 7 and 8 on his left, the 1 and 5 on the middle.
TEST(LeaveName, NumbersThePinsAsTheBowlerSeesThem) {
    for (int spot = 0; spot < kPinCount; ++spot) {
        std::array<bool, kPinCount> one{};
        one[spot] = true;
        const int number = std::stoi(rules::LeaveName(one));
        const float x = kPinSpots[spot].x;
        const bool right = number == 3 || number == 6 || number == 9 || number == 10;
        const bool middle = number == 1 || number == 5;
        SCOPED_TRACE(number);
        EXPECT_EQ(x > 0, right);
        EXPECT_EQ(x == 0, middle);
        EXPECT_EQ(rules::SpotOf(number), spot);
    }
    EXPECT_EQ(rules::LeaveName(Leave("10")), "10");
    EXPECT_GT(kPinSpots[rules::SpotOf(10)].x, 0) << "the 10 pin is the right-hand back corner";
}

}  // namespace
}  // namespace vellary::lane::test
