#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../lane/LaneTestContext.h"
#include "SimTests.h"
#include "TempDir.h"
#include "tools/SimRoll.h"

namespace vellary::tools::test {
namespace {

using lane::kPinCount;
using lane::kPinDownHeight;
using lane::kPinSpots;
using lane::test::LaneTestContext;

// Roll after roll on one world (the lane's pieces built once) counts and ends exactly as a
// fresh world does, whatever rolled on it before: a strike, a gutter ball, two-roll frames.
TEST(SimWorld, ReusedWorldRollsAsAFreshOne) {
    const SimRoll reusing(LaneSettings(true)), fresh(LaneSettings(false));
    const auto lane = reusing.MakeLane();
    const SimThrow shots[] = {{0.5f, 0.45f, 1.0f, false},
                              {0.2f, 0.78f, 0.25f, true},
                              {0.5f, 0.05f, 0.5f, false},
                              {0.3f, 0.62f, 0.8f, true}};
    for (const SimThrow& shot : shots) {
        const SimResult again = lane->Roll(shot), first = fresh.Roll(shot);
        EXPECT_EQ(again.stateHash, first.stateHash) << shot.direction;
        EXPECT_EQ(again.pinsDown, first.pinsDown) << shot.direction;
        EXPECT_EQ(again.standing, first.standing) << shot.direction;
        EXPECT_EQ(again.ticks, first.ticks) << shot.direction;
    }
}

// The ends a designer reads: a pin laid on its side on the deck lies there; one shoved upright
// into the pit is down but neither lying nor on the deck; one lying in a gutter is off the deck;
// an untouched pin stands straight.
TEST(SimPinEnd, TellsLyingOnTheDeckFromPitAndGutter) {
    LaneTestContext t;
    t.Rack(0.5f);
    t.Fell(4);
    t.scene.SetPosition(t.lane.Pin[6], {0.3f, -0.25f, 9.4f});
    t.scene.SetRotation(t.lane.Pin[9], {0.7071068f, 0, 0, 0.7071068f});
    t.scene.SetPosition(t.lane.Pin[9], {-1.525f, -0.16f, 5});

    const SimPinEnd lying = PinEndOf(t.scene, t.lane.Pin[4]);
    EXPECT_TRUE(lying.down && lying.lying && lying.onDeck);
    EXPECT_NEAR(lying.tilt, 90, 0.5f);
    const SimPinEnd pit = PinEndOf(t.scene, t.lane.Pin[6]);
    EXPECT_TRUE(pit.down);
    EXPECT_FALSE(pit.lying || pit.onDeck);
    const SimPinEnd gutter = PinEndOf(t.scene, t.lane.Pin[9]);
    EXPECT_TRUE(gutter.down && gutter.lying);
    EXPECT_FALSE(gutter.onDeck);
    const SimPinEnd standing = PinEndOf(t.scene, t.lane.Pin[0]);
    EXPECT_FALSE(standing.down || standing.lying || standing.onDeck);
    EXPECT_LT(standing.tilt, 1);
}

TEST(SimCommand, JsonTellsWhereEachPinEnded) {
    const std::string out = RunSim("--spin 0.5 --direction 0.45 --power 1 --json");
    const auto j = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(j.is_object()) << out;
    ASSERT_EQ(j["pins"].size(), 10u);
    int down = 0;
    for (int k = 0; k < kPinCount; ++k) {
        const auto& pin = j["pins"][k];
        ASSERT_EQ(pin["position"].size(), 3u) << k;
        const double y = pin["position"][1];
        EXPECT_EQ(j["standing"][k].get<bool>(), y >= kPinDownHeight) << k;
        EXPECT_GE(pin["tilt"].get<double>(), 0) << k;
        EXPECT_LE(pin["tilt"].get<double>(), 180) << k;
        down += y < kPinDownHeight;
    }
    EXPECT_EQ(j["pins_down"].get<int>(), down);
    EXPECT_GT(down, 0) << "a full-power pocket throw knocks pins";
}

// --pin-paths follows every pin tick by tick as the ball's path follows the ball: from its spot
// at the launch to where it ended at the count, in the rack's order; without it there is none.
TEST(SimCommand, PinPathsFollowEveryPinFromItsSpotToTheCount) {
    const std::string args = "--spin 0.5 --direction 0.45 --power 1 --json";
    const auto j = nlohmann::json::parse(RunSim(args + " --pin-paths"), nullptr, false);
    ASSERT_TRUE(j.is_object());
    ASSERT_EQ(j["pin_paths"].size(), 10u);
    const std::size_t ticks = j["pin_paths"][0].size();
    EXPECT_GE(ticks, j["ball"].size()) << "the pins are followed after the ball has left";
    double farthest = 0;
    for (int k = 0; k < kPinCount; ++k) {
        const auto& path = j["pin_paths"][k];
        ASSERT_EQ(path.size(), ticks) << k;
        EXPECT_NEAR(path[0][0].get<double>(), 0.02, 1e-6) << "the first tick after the launch";
        EXPECT_NEAR(path[1][0].get<double>() - path[0][0].get<double>(), 0.02, 1e-6);
        EXPECT_NEAR(path[0][1].get<double>(), kPinSpots[k].x, 0.01) << k;
        EXPECT_NEAR(path[0][3].get<double>(), kPinSpots[k].z, 0.01) << k;
        const auto& end = path[ticks - 1];
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(end[i + 1].get<double>(), j["pins"][k]["position"][i].get<double>(), 1e-3)
                << k;
        farthest = std::max(farthest, std::hypot(end[1].get<double>() - kPinSpots[k].x,
                                                 end[3].get<double>() - kPinSpots[k].z));
    }
    EXPECT_GT(farthest, 1) << "a pocket throw scatters the rack";
    const auto plain = nlohmann::json::parse(RunSim(args), nullptr, false);
    EXPECT_FALSE(plain.contains("pin_paths"));
    EXPECT_EQ(plain["state_hash"], j["state_hash"]) << "following the pins changes nothing";
}

TEST(SimCommand, GridRowsCountLyingAndDeckPinsAndThePictureIsLabelled) {
    const testsupport::TempDir dir("sim-grid");
    const std::string csv = dir / "g.csv", png = dir / "g.png";
    RunSim("--grid --steps 2 --spin 0.5 --out " + csv + " --png " + png + " --threads 2");
    std::ifstream in(csv);
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "direction,power,pins_down,lying,on_deck");
    int rows = 0;
    for (std::string row; std::getline(in, row); ++rows) {
        int down = -1, lying = -1, deck = -1;
        float d, p;
        ASSERT_EQ(std::sscanf(row.c_str(), "%f,%f,%d,%d,%d", &d, &p, &down, &lying, &deck), 5)
            << row;
        EXPECT_LE(lying, down) << row;
        EXPECT_LE(deck, down) << row;
    }
    EXPECT_EQ(rows, 4);
    // A PNG wider than the bare cells: room for the axes, the legend and the texts.
    std::ifstream picture(png, std::ios::binary);
    unsigned char head[24] = {};
    picture.read(reinterpret_cast<char*>(head), sizeof head);
    EXPECT_EQ(head[1], 'P');
    const unsigned width = head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19];
    EXPECT_GT(width, 2u * 16 + 200);
}

}  // namespace
}  // namespace vellary::tools::test
