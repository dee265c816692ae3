#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "LaneTestContext.h"
#include "rules/Game.h"
#include "rules/Leave.h"
#include "rules/PinFiles.h"

namespace vellary::lane::test {

namespace {

// Character k is pin k, counted from 0, so a leave with only the last pin down reads 1111111110.
std::string Standing(const rules::Leave& standing) {
    std::string s;
    for (const bool up : standing)
        s += up ? '1' : '0';
    return s;
}

// Asks the scene which pins are active, not the lane's own PinState, so the two can be checked
// against each other.
std::string Shown(const LaneTestContext& t) {
    std::string s;
    for (int k = 0; k < kPinCount; ++k)
        s += t.scene.IsActive(t.lane.Pin[k]) ? '1' : '0';
    return s;
}

}  // namespace

TEST(PinRack, RacksTenUprightPinsOnTheirSpots) {
    LaneTestContext t;
    t.Rack();
    for (int k = 0; k < kPinCount; ++k) {
        const host::Vec3 p = t.scene.Position(t.lane.Pin[k]);
        EXPECT_NEAR(p.x, kPinSpots[k].x, 0.003f) << k;
        EXPECT_NEAR(p.z, kPinSpots[k].z, 0.003f) << k;
        // Pins are dropped from y = 1 and settle lower, so the height is held to the down line and
        // not to the spot's y.
        EXPECT_GE(p.y, kPinDownHeight) << k;
    }
}

// The counts of one frame, from the first roll through the second, as the play screens run
// them. Pins are knocked over by laying them down, so each case shows its count exactly.
struct FrameCase {
    const char* name;
    // Pins are numbered from 0. The two sets of a case share no pin, since each fallen pin belongs
    // to one roll, and frameTotal is the sum of their sizes: 3 + 7 = 10 for the spare.
    std::set<int> firstRoll;
    std::set<int> secondRoll;
    int firstCount;
    std::string firstStanding;
    std::string shownForSecond;
    int frameTotal;
};

class PinHideFrame : public ::testing::TestWithParam<FrameCase> {};

// The listing names a case, not its bytes.
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.name;
}

TEST_P(PinHideFrame, CountsAndReRacks) {
    const FrameCase& c = GetParam();
    LaneTestContext t;
    t.Rack();
    for (int k : c.firstRoll)
        t.Fell(k);
    const rules::RollCount first = t.lane.PinHide();
    EXPECT_EQ(first.fell, c.firstCount);
    EXPECT_EQ(Standing(first.standing), c.firstStanding);
    EXPECT_EQ(Shown(t), c.shownForSecond);
    for (int k = 0; k < kPinCount; ++k)
        EXPECT_EQ(t.scene.Position(t.lane.Pin[k]), kPinSpots[k]) << "hidden pins keep y = 1";

    // The second roll: the first roll's pins stand hidden at y = 1 and count as up, so the
    // second count holds this ball's pins only.
    t.Simulate(2.5f);
    for (int k : c.secondRoll)
        t.Fell(k);
    EXPECT_EQ(first.fell + t.lane.PinHide().fell, c.frameTotal);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PinHideFrame,
    ::testing::Values(
        FrameCase{"NoneThenTwo", {}, {3, 4}, 0, "1111111111", "1111111111", 2},
        FrameCase{"OneThenTwo", {9}, {3, 4}, 1, "1111111110", "1111111110", 3},
        FrameCase{"ThreeThenTwo", {0, 1, 2}, {3, 4}, 3, "0001111111", "0001111111", 5},
        FrameCase{"Strike", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, 10, "0000000000", "0000000000", 10},
        FrameCase{"Spare", {0, 2, 4}, {1, 3, 5, 6, 7, 8, 9}, 3, "0101011111", "0101011111", 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PinRack, DownIsStrictlyBelowTheLine) {
    LaneTestContext t;
    t.Rack();
    // The line is 0.35: a pin exactly on it stands, one at 0.3499 is down. FallCntFn only counts,
    // so PinHide right after it finds the same single pin.
    t.scene.SetPosition(t.lane.Pin[0], {0, 0.35f, 6});
    t.scene.SetPosition(t.lane.Pin[1], {0.35f, 0.3499f, 6.6f});
    EXPECT_EQ(t.lane.FallCntFn(), 1);
    const rules::RollCount count = t.lane.PinHide();
    EXPECT_EQ(count.fell, 1);
    EXPECT_TRUE(count.standing[0]);
    EXPECT_FALSE(count.standing[1]);
}

// A pin knocked off the pin deck is down whatever its height: hanging over a gutter or the pit,
// or leaning on a kickback with its centre over the gutter. On the deck, height alone counts.
TEST(PinRack, APinOffTheDeckIsDownWhateverItsHeight) {
    const host::Quat upright{}, towardRight{0, 0, -0.258819f, 0.9659258f},  // 30 degrees
        towardLeft{0, 0, 0.258819f, 0.9659258f};
    struct Case {
        const char* what;
        host::Vec3 origin;
        host::Quat rotation;
        bool down;
    };
    const Case cases[] = {
        {"leaning on the right kickback, its centre over the gutter",
         {1.45f, 0.40f, 7.8f},
         towardRight,
         true},
        {"upright, its base over the pit's edge", {0.35f, 0.435f, 8.35f}, upright, true},
        {"upright, its base over the left gutter", {-1.3f, 0.435f, 7.8f}, upright, true},
        {"leaning outward, its base over the gutter and its centre still over the deck",
         {1.2f, 0.40f, 7.8f},
         towardLeft,
         true},
        {"upright at the deck's side edge", {1.2f, 0.435f, 7.8f}, upright, false},
        {"upright at the deck's back edge", {0, 0.435f, 8.25f}, upright, false},
        {"leaning 30 degrees inward at the edge", {1.0f, 0.40f, 7.8f}, towardLeft, false},
    };
    for (const Case& c : cases) {
        LaneTestContext t;
        t.Rack();
        t.scene.SetRotation(t.lane.Pin[6], c.rotation);
        t.scene.SetPosition(t.lane.Pin[6], c.origin);
        EXPECT_EQ(t.lane.FallCntFn(), c.down ? 1 : 0) << c.what;
        const rules::RollCount count = t.lane.PinHide();
        EXPECT_EQ(count.fell, c.down ? 1 : 0) << c.what;
        EXPECT_EQ(count.standing[6], !c.down) << c.what;
    }
}

TEST(PinRack, PinPushedAsideButUprightIsReRackedOnItsSpot) {
    LaneTestContext t;
    t.Rack();
    // Well off its spot but above the line, so it counts as standing.
    t.scene.SetPosition(t.lane.Pin[5], {-0.95f, 0.435f, 7.0f});
    t.Simulate(0.5f);
    EXPECT_EQ(t.lane.PinHide().fell, 0);
    EXPECT_TRUE(t.scene.IsActive(t.lane.Pin[5]));
    EXPECT_EQ(t.scene.Position(t.lane.Pin[5]), kPinSpots[5]);
    t.Simulate(2.5f);
    EXPECT_NEAR(t.scene.Position(t.lane.Pin[5]).x, kPinSpots[5].x, 0.003f);
    EXPECT_GE(t.scene.Position(t.lane.Pin[5]).y, kPinDownHeight);
}

TEST(PinRack, CommentCountIncludesTheFirstRollOnASecondRoll) {
    LaneTestContext t;
    t.Rack();
    t.Fell(7);
    rules::Game game;
    game.Sheet.Bowl(0, 10);
    EXPECT_EQ(game.DownSoFar(t.lane.FallCntFn()), 1) << "a frame's first ball";
    game.Sheet.Bowl(2, 3);
    EXPECT_EQ(game.DownSoFar(t.lane.FallCntFn()), 4) << "its second, after three pins";
}

TEST(PinRack, ContinueMidFrameHidesTheSavedDownPinsAndCountsOnlyTheBall) {
    LaneTestContext t;
    const rules::Leave saved{true, true, false, true, false, true, true, true, false, true};
    t.lane.GetPin();
    t.lane.GetSphere();
    // A game continued before frame 1's second ball, three pins down after its first.
    rules::Game game;
    game.Sheet.Bowl(0, 3);
    game.Standing = saved;
    EXPECT_EQ(t.lane.RestorePins(game.NextRack()), 3);
    EXPECT_EQ(Shown(t), "1101011101");
    t.Simulate(2.5f);
    t.Fell(0);
    game.Score(t.lane.PinHide());
    EXPECT_EQ(game.Sheet.PinsOf(1), 1) << "the hidden pins are not the ball's";
    EXPECT_EQ(game.Record().CurrentScore, 4);
}

TEST(PinRack, ContinueAtAFramesFirstRollHidesNothing) {
    LaneTestContext t;
    t.lane.GetPin();
    EXPECT_EQ(t.lane.RestorePins(rules::kFullRack), 0);
    EXPECT_EQ(Shown(t), "1111111111");
    t.Simulate(2.5f);
    EXPECT_EQ(t.lane.PinHide().fell, 0);
}

}  // namespace vellary::lane::test
