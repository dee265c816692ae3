#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "../lane/LaneTestContext.h"
#include "SimTests.h"
#include "tools/SimFaults.h"
#include "tools/SimRealism.h"

namespace vellary::tools::test {
namespace {

using host::Quat;
using lane::test::LaneTestContext;

// The ball's path as the sim prints it: from the launch spot tick by tick down the lane, and
// an entry whose side and angle follow the launch (direction below 0.5 pushes toward +x).
TEST(SimCommand, JsonTracesTheBallAndReadsItsEntry) {
    struct Case {
        const char* direction;
        int side;  // sign of the boards and of the angle; 0: straight at the head pin
    };
    for (const Case c : {Case{"0.5", 0}, Case{"0.46", 1}, Case{"0.54", -1}}) {
        const auto j = nlohmann::json::parse(
            RunSim(std::string("--spin 0.5 --power 0.5 --json --direction ") + c.direction),
            nullptr, false);
        ASSERT_TRUE(j.is_object()) << c.direction;
        const auto& ball = j["ball"];
        ASSERT_GT(ball.size(), 40u) << "a ball rolls a second to the pins";
        EXPECT_NEAR(ball[0][0].get<double>(), 0.02, 1e-6);
        EXPECT_NEAR(ball[0][3].get<double>(), -7.8, 0.2) << "it starts at the launch spot";
        for (std::size_t i = 1; i < ball.size(); ++i)
            EXPECT_NEAR(ball[i][0].get<double>() - ball[i - 1][0].get<double>(), 0.02, 1e-3);
        for (std::size_t i = 0; i < 20; ++i)
            EXPECT_NEAR(ball[i][2].get<double>(), 0.2585, 0.01) << "rolling on the lane";
        const auto& e = j["entry"];
        ASSERT_TRUE(e.is_object()) << c.direction;
        const double boards = e["boards"], angle = e["angle"], speed = e["speed"];
        if (c.side == 0) {
            EXPECT_LT(std::fabs(boards), 0.5);
            EXPECT_LT(std::fabs(angle), 0.2);
        } else {
            EXPECT_GT(boards * c.side, 1.5) << c.direction;
            EXPECT_GT(angle * c.side, 0.5) << c.direction;
        }
        EXPECT_GT(speed, 15);
        EXPECT_LT(speed, 30);
    }
}

// Seeded realism gives the same figures on one thread as on three.
TEST(SimCommand, RealismIsTheSameOnAnyThreadCount) {
    const std::string args = "--realism 24 --aims 0.9,0.7,0.52,0.3,0.1 --seed 4 --json --threads ";
    const std::string one = RunSim(args + "1"), three = RunSim(args + "3");
    EXPECT_EQ(one, three);
    const auto j = nlohmann::json::parse(one, nullptr, false);
    ASSERT_TRUE(j.is_object()) << one;
    EXPECT_EQ(j["rolls"].get<int>(), 24);
    int inBands = 0;
    for (const auto& band : j["bands"])
        inBands += band["rolls"].get<int>();
    EXPECT_EQ(inBands, j["reached"].get<int>());
    EXPECT_GT(inBands, 12) << "rolls spread around the strike line reach the head pin";
    EXPECT_EQ(j["faults"].size(), 8u);
    for (const char* group : {"all", "strong", "mild"}) {
        const auto& p = j["entry_angle"][group];
        ASSERT_EQ(p.size(), 3u) << group;
        EXPECT_LE(p[0].get<double>(), p[1].get<double>()) << group;
        EXPECT_LE(p[1].get<double>(), p[2].get<double>()) << group;
    }
    // One roll is of one group only: the other has no angles, not made-up zeros.
    const auto single = nlohmann::json::parse(
        RunSim("--realism 1 --aims 0.9,0.7,0.52,0.3,0.1 --seed 4 --json"), nullptr, false);
    ASSERT_TRUE(single.is_object());
    EXPECT_TRUE(single["entry_angle"]["strong"].is_null() ||
                single["entry_angle"]["mild"].is_null());
}

// Every fault the realism run counts, set up by hand on a racked lane; an untouched rack
// shows none of them.
// A rack landed for half a second, a case set up under a fresh watch and counted: what the
// watch saw.
std::pair<SimFaults, SimPinAction> Watched(
    const std::function<void(LaneTestContext&, FaultWatch&)>& setUp) {
    LaneTestContext t;
    t.Rack(0.5f);
    FaultWatch watch(t.scene, t.lane, lane::BallDef{}.scale * 0.5f);
    setUp(t, watch);
    watch.Count();
    return {watch.faults, watch.action};
}

TEST(FaultWatch, CatchesWhatARealLaneNeverShows) {
    enum Fault { kNone, kOverPins, kLifted, kHopped, kOverlap, kBallInPin, kStoodAgain, kLeaning };
    const float ballRadius = lane::BallDef{}.scale * 0.5f;
    const Quat tilted30{0.258819f, 0, 0, 0.9659258f}, tilted60{0.5f, 0, 0, 0.8660254f};
    struct Case {
        const char* what;
        Fault fault;
        std::function<void(LaneTestContext&, FaultWatch&)> setUp;
    };
    const Case cases[] = {
        {"untouched", kNone, [](LaneTestContext&, FaultWatch& w) { w.Tick(); }},
        {"ball above the pins' tops over the deck", kOverPins,
         [&](LaneTestContext& t, FaultWatch& w) {
             t.scene.SetPosition(t.lane.Ball, {0.2f, 0.9f + ballRadius, 7.0f});
             w.Tick();
         }},
        {"ball 6 in up over the oiled lane", kLifted,
         [&](LaneTestContext& t, FaultWatch& w) {
             t.scene.SetPosition(t.lane.Ball, {0, ballRadius + 0.35f, 0});
             w.Tick();
         }},
        {"ball 2 in up over the oiled lane", kHopped,
         [&](LaneTestContext& t, FaultWatch& w) {
             t.scene.SetPosition(t.lane.Ball, {0, ballRadius + 0.12f, 0});
             w.Tick();
         }},
        {"two pins 0.08 apart", kOverlap,
         [](LaneTestContext& t, FaultWatch& w) {
             t.scene.SetPosition(t.lane.Pin[1], {0.08f, 0.435f, 6});
             w.Tick();
         }},
        {"ball's centre in the head pin", kBallInPin,
         [](LaneTestContext& t, FaultWatch& w) {
             t.scene.SetPosition(t.lane.Ball, {0.05f, 0.3f, 6});
             w.Tick();
         }},
        {"pin laid at 60 degrees, then upright", kStoodAgain,
         [&](LaneTestContext& t, FaultWatch& w) {
             t.scene.SetRotation(t.lane.Pin[4], tilted60);
             w.Tick();
             t.scene.SetRotation(t.lane.Pin[4], {});
             w.Tick();
         }},
        {"pin standing at 30 degrees", kLeaning,
         [&](LaneTestContext& t, FaultWatch& w) {
             t.scene.SetRotation(t.lane.Pin[9], tilted30);
             w.Tick();
         }},
    };
    for (const Case& c : cases) {
        const SimFaults f = Watched(c.setUp).first;
        EXPECT_EQ(f.overPins, c.fault == kOverPins) << c.what;
        EXPECT_EQ(f.lifted, c.fault == kLifted || c.fault == kOverPins) << c.what;
        EXPECT_EQ(f.hopped, c.fault == kHopped || c.fault == kLifted || c.fault == kOverPins)
            << c.what;
        EXPECT_EQ(f.pinsOverlap, c.fault == kOverlap) << c.what;
        EXPECT_EQ(f.ballInPin, c.fault == kBallInPin) << c.what;
        EXPECT_EQ(f.stoodAgain, c.fault == kStoodAgain) << c.what;
        EXPECT_EQ(f.leaning, c.fault == kLeaning) << c.what;
    }
}

// What the pins did, as a bowler sees it: a pin back across the deck off a side wall (not one
// that only reached it), a downed pin that flew, one counted down off the deck.
TEST(FaultWatch, FollowsWhatThePinsDid) {
    const Quat lying{0.7071068f, 0, 0, 0.7071068f};
    struct Case {
        const char* what;
        std::function<void(LaneTestContext&, FaultWatch&)> setUp;
        SimPinAction expected;
    };
    auto atWall = [&](LaneTestContext& t, FaultWatch& w) {
        t.scene.SetRotation(t.lane.Pin[6], lying);
        // In the gutter against the right kickback, which leans out from the gutter's floor.
        t.scene.SetPosition(t.lane.Pin[6], {1.71f, 0.0f, 7.8f});
        t.scene.Tick();
        w.Tick();
    };
    const Case cases[] = {
        {"untouched", [](LaneTestContext&, FaultWatch& w) { w.Tick(); }, {}},
        {"a pin at the right wall that stays in the gutter", atWall, {1, 0, 0, 0, 0, 0}},
        {"a pin at the right wall, then back across the deck",
         [&](LaneTestContext& t, FaultWatch& w) {
             atWall(t, w);
             t.scene.SetPosition(t.lane.Pin[6], {0.5f, 0.14f, 7.5f});
             w.Tick();
         },
         {1, 1, 0, 0, 0, 0}},
        {"a pin flying 9 in up, then lying",
         [&](LaneTestContext& t, FaultWatch& w) {
             t.scene.SetRotation(t.lane.Pin[4], lying);
             t.scene.SetPosition(t.lane.Pin[4], {0, 0.14f + 0.55f, 7.2f});
             t.scene.Tick();  // off the deck: it touches nothing
             w.Tick();
             t.scene.SetPosition(t.lane.Pin[4], {0, 0.14f, 7.2f});
             w.Tick();
         },
         {0, 0, 1, 1, 0, 0}},
        {"a pin upright over the pit's edge",
         [&](LaneTestContext& t, FaultWatch& w) {
             t.scene.SetPosition(t.lane.Pin[7], {0.35f, 0.435f, 8.4f});
             w.Tick();
         },
         {0, 0, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        const auto [faults, a] = Watched(c.setUp);
        EXPECT_EQ(a.reachedWall, c.expected.reachedWall) << c.what;
        EXPECT_EQ(a.cameBack, c.expected.cameBack) << c.what;
        EXPECT_EQ(a.rose, c.expected.rose) << c.what;
        EXPECT_EQ(a.centreRose, c.expected.centreRose) << c.what;
        EXPECT_EQ(a.countedOffDeck, c.expected.countedOffDeck) << c.what;
        EXPECT_FALSE(faults.offDeckStanding) << c.what;
    }
}

// Balls running toward the head pin's line and away from it are tabled apart, and a pocket hit
// toward it that leaves one pin names that pin.
TEST(Realism, TablesBallsTowardAndAwayFromTheHeadPinApart) {
    for (const float angle : {2.5f, -2.5f}) {
        SCOPED_TRACE(angle);
        SimResult r;
        r.entry = {true, 3.5f, -angle, 22};  // on +x: toward the head pin is toward -x
        r.standing = {};
        r.standing[5] = true;  // the 4 pin
        r.pinsDown = 9;
        RealismReport report;
        SimRealism::Count(SimThrow{0.9f, 0.15f, 0.7f}, r, report);
        EXPECT_EQ(report.bands[3].rolls, 1);
        EXPECT_EQ(report.bandsToward[3].rolls, angle > 0 ? 1 : 0);
        EXPECT_EQ(report.bandsAway[3].rolls, angle > 0 ? 0 : 1);
        EXPECT_EQ(report.pocketSingles.count("4"), angle > 0 ? 1u : 0u);
    }
}

// Every roll is read from the 1-3 side, the bowler's right (+x): a roll in on the left is
// counted mirrored, its boards and angle turned over and its corner pin, the 7, read as the 10.
TEST(Realism, CountsEveryRollFromTheOneThreeSide) {
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        SimResult r;
        r.entry = {true, 3.5f * side, -2.5f * side, 22};
        r.standing = {};
        r.standing[side > 0 ? 6 : 9] = true;  // the back corner on the ball's side
        r.pinsDown = 9;
        r.faults.lifted = true;
        RealismReport report;
        SimRealism::Count(SimThrow{0.9f, 0.15f, 0.7f}, r, report);
        SimRealism::Finish(report);
        EXPECT_EQ(report.reached, 1);
        EXPECT_EQ(report.bands[3].rolls, 1) << "3.5 boards off: the 3-4 band";
        EXPECT_EQ(report.bands[3].leaves.at("10"), 1);
        EXPECT_EQ(report.left[6], 1) << "the 10 pin's spot";
        EXPECT_EQ(report.left[9], 0);
        EXPECT_EQ(report.carry.at(2)[0], 1) << "2.5 degrees toward the head pin";
        EXPECT_EQ(report.lifted, 1);
        EXPECT_FLOAT_EQ(report.anglesStrong[1], 2.5f);
    }
}

// The pins left are also told mirrored by the thrower's hand: a ball that crossed the head pin's
// line keeps the side its curl came from, where the head pin's side would turn it over. The
// world's 10 pin stands at spot 6 and the 7 at spot 9.
TEST(Realism, TellsThePinsLeftByTheThrowersHandToo) {
    struct Case {
        const char* what;
        float spin, boards, angle;
        int byHeadPin, byHand;  // the spot counted in left and in leftByHand
    };
    const Case cases[] = {
        {"wind to +x, in the pocket on -x", 0.1f, -3.5f, 2.5f, 9, 9},
        {"wind to +x, crossed over to +x", 0.1f, 1.5f, 3.0f, 6, 9},
        {"wind to -x, in the pocket on +x", 0.9f, 3.5f, -2.5f, 6, 6},
        {"wind to -x, crossed over to -x", 0.9f, -1.5f, -3.0f, 9, 6},
        {"no wind: the head pin's side", 0.5f, -2.0f, 0.5f, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimResult r;
        r.entry = {true, c.boards, c.angle, 22};
        r.standing = {};
        r.standing[6] = true;  // the world's 10 pin alone
        r.pinsDown = 9;
        RealismReport report;
        SimRealism::Count(SimThrow{c.spin, 0.5f, 0.7f}, r, report);
        for (int k = 0; k < 10; ++k) {
            EXPECT_EQ(report.left[k], k == c.byHeadPin) << "spot " << k;
            EXPECT_EQ(report.leftByHand[k], k == c.byHand) << "spot " << k;
        }
    }
}

}  // namespace
}  // namespace vellary::tools::test
