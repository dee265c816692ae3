#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "LaneTestContext.h"
#include "rules/Leave.h"

namespace vellary::lane::test {

namespace {

std::string Files(const LaneTestContext& t) {
    std::string s;
    for (int k = 0; k < kPinCount; ++k)
        s += t.PinFileText(k);
    return s;
}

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
        EXPECT_GE(p.y, kPinDownHeight) << k;
    }
    EXPECT_EQ(t.lane.PinPath[3], t.dir + "/Pin3.txt");
}

// The counts of one frame, from the first roll through the second, as the play screens run
// them. Pins are knocked over by laying them down, so each case shows its count exactly.
struct FrameCase {
    const char* name;
    std::set<int> firstRoll;
    std::set<int> secondRoll;
    int firstCount;
    std::string firstFiles;
    std::string shownForSecond;
    int frameTotal;
};

class PinHideFrame : public ::testing::TestWithParam<FrameCase> {};

// The listing names a case, not its bytes.
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.name;
}

TEST_P(PinHideFrame, CountsWritesFilesAndReRacks) {
    const FrameCase& c = GetParam();
    LaneTestContext t;
    t.Rack();
    for (int k : c.firstRoll)
        t.Fell(k);
    t.lane.FallCnt = 0;
    t.lane.PinHide(0);
    EXPECT_EQ(t.lane.FallCnt, c.firstCount);
    EXPECT_EQ(Files(t), c.firstFiles);
    EXPECT_EQ(Shown(t), c.shownForSecond);
    for (int k = 0; k < kPinCount; ++k)
        EXPECT_EQ(t.scene.Position(t.lane.Pin[k]), kPinSpots[k]) << "hidden pins keep y = 1";

    // The second roll: the first roll's pins stand hidden at y = 1 and count as up.
    t.lane.FallCntBefore = t.lane.FallCnt;
    t.lane.FallCnt = 0;
    t.Simulate(2.5f);
    for (int k : c.secondRoll)
        t.Fell(k);
    t.lane.PinHide(1);
    EXPECT_EQ(t.lane.FallCnt, c.frameTotal);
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
    t.scene.SetPosition(t.lane.Pin[0], {0, 0.35f, 6});
    t.scene.SetPosition(t.lane.Pin[1], {0.35f, 0.3499f, 6.6f});
    t.lane.FallCntFn(0);
    EXPECT_EQ(t.lane.FallCnt2, 1);
    t.lane.PinHide(0);
    EXPECT_EQ(t.lane.FallCnt, 1);
    EXPECT_EQ(t.PinFileText(0), "1");
    EXPECT_EQ(t.PinFileText(1), "0");
}

TEST(PinRack, PinPushedAsideButUprightIsReRackedOnItsSpot) {
    LaneTestContext t;
    t.Rack();
    t.scene.SetPosition(t.lane.Pin[5], {-0.95f, 0.435f, 7.0f});
    t.Simulate(0.5f);
    t.lane.PinHide(0);
    EXPECT_EQ(t.lane.FallCnt, 0);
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
    t.lane.FallCntBefore = 3;
    t.lane.FallCntFn(2);
    EXPECT_EQ(t.lane.FallCnt2, 1);
    t.lane.FallCntFn(3);
    EXPECT_EQ(t.lane.FallCnt2, 4);
}

TEST(PinRack, ContinueMidFrameHidesTheSavedDownPinsAndAddsThemOnce) {
    LaneTestContext t;
    for (int k = 0; k < kPinCount; ++k)
        t.WritePinFile(k, k == 2 || k == 4 || k == 8 ? "0" : "1");
    t.lane.ContinueChk = true;
    t.lane.FallCntBefore = 3;  // restored from its own file by the game initialisation
    t.lane.GetPin();
    t.lane.GetSphere();
    t.lane.RestorePins();
    EXPECT_EQ(t.lane.FallCnt3, 3);
    EXPECT_EQ(Shown(t), "1101011101");
    EXPECT_EQ(t.lane.PinState,
              (rules::Leave{true, true, false, true, false, true, true, true, false, true}))
        << "the pins standing, as the computer aims at them";
    t.Simulate(2.5f);
    t.Fell(0);
    t.lane.FallCnt = 0;
    t.lane.PinHide(1);
    EXPECT_EQ(t.lane.FallCnt, 1 + 3) << "FallCnt3 is added, not FallCntBefore as well";
    EXPECT_FALSE(t.lane.ContinueChk);
}

TEST(PinRack, ContinueAtAFramesFirstRollHidesNothing) {
    LaneTestContext t;
    for (int k = 0; k < kPinCount; ++k)
        t.WritePinFile(k, "1");
    t.lane.ContinueChk = true;
    t.lane.GetPin();
    t.lane.RestorePins();
    EXPECT_EQ(t.lane.FallCnt3, 0);
    EXPECT_EQ(Shown(t), "1111111111");
    t.Simulate(2.5f);
    t.lane.FallCnt = 0;
    t.lane.PinHide(0);
    EXPECT_EQ(t.lane.FallCnt, 0);
    EXPECT_FALSE(t.lane.ContinueChk);
}

TEST(PinRack, MissingOrDamagedPinFilesLeaveThePinStanding) {
    LaneTestContext t;
    t.WritePinFile(0, "0");
    t.WritePinFile(1, "zero");
    t.WritePinFile(2, "");
    t.lane.GetPin();
    t.lane.RestorePins();
    EXPECT_EQ(t.lane.FallCnt3, 1);
    EXPECT_EQ(Shown(t), "0111111111");
}

TEST(PinRack, EachScreenWritesItsOwnPinFiles) {
    for (std::string prefix : {"/Pin", "/A_Pin", "/D_Pin"}) {
        LaneTestContext t(prefix);
        t.Rack(0.1f);
        t.lane.PinHide(0);
        EXPECT_TRUE(t.files.Exists(t.dir + prefix + "9.txt")) << prefix;
    }
}

}  // namespace vellary::lane::test
