// The computer playing alone: every level finishes its games, the same seed plays the same
// games on any number of threads, and the command prints the figures it promises.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "SimTests.h"
#include "tools/SimComputer.h"

namespace vellary::tools::test {
namespace {

TEST(ComputerSim, EveryLevelFinishesItsGames) {
    const SimRoll sim(LaneSettings());
    std::string error;
    ASSERT_TRUE(sim.Ready(error)) << error;
    const SimComputer computer(sim, 0);
    for (int level = 1; level <= 5; ++level) {
        // The arguments are the level, the seed and the number of games.
        const std::vector<ComputerGame> games = computer.PlayMany(level, 7, 2);
        for (const ComputerGame& g : games) {
            EXPECT_TRUE(g.finished) << "level " << level << " hung";
            // The shortest game is nine strikes and a tenth frame of two rolls, 9+2 = 11; the
            // longest has two rolls in nine frames and three in the tenth, 18+3 = 21.
            EXPECT_GE(g.rolls, 11) << "level " << level;
            EXPECT_LE(g.rolls, 21) << "level " << level;
            EXPECT_GE(g.score, 0);
            EXPECT_LE(g.score, 300);
            EXPECT_LT(g.seconds, 21 * 30) << "a roll never takes the computer half a minute";
        }
    }
}

TEST(ComputerSim, TheSameSeedPlaysTheSameGamesOnAnyThreadCount) {
    const SimRoll sim(LaneSettings());
    // Both runs share one SimRoll and differ only in the thread count, 1 against 3.
    const auto one = SimComputer(sim, 1).PlayMany(4, 3, 3);
    const auto three = SimComputer(sim, 3).PlayMany(4, 3, 3);
    // The loop indexes both lists by the same i, so a difference in length has to end the test
    // here.
    ASSERT_EQ(one.size(), three.size());
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].score, three[i].score) << i;
        EXPECT_EQ(one[i].rolls, three[i].rolls) << i;
        EXPECT_DOUBLE_EQ(one[i].seconds, three[i].seconds) << i;
    }
    // Compares seconds rather than scores, since two different games can easily end on the same
    // whole-number score.
    EXPECT_NE(SimComputer(sim, 1).PlayMany(4, 4, 3)[0].seconds, one[0].seconds)
        << "another seed, other draws";
}

TEST(ComputerSim, TheCommandPrintsTheFiguresAsJson) {
    const auto j = nlohmann::json::parse(RunSim("--computer 2 --games 2 --seed 5 --json"));
    EXPECT_EQ(j.at("games"), 2);
    EXPECT_EQ(j.at("level"), 2);
    // A field printed as null fails here, and a missing one makes at() throw.
    for (const char* field : {"mean", "sd", "strikes", "spares"})
        EXPECT_TRUE(j.at(field).is_number()) << field;
    EXPECT_GE(j.at("strikes").get<double>(), 0);
    // The upper bound of 1 holds spares to a share, not a count or a percentage.
    EXPECT_LE(j.at("spares").get<double>(), 1);
    EXPECT_EQ(j.at("unfinished"), 0);

    // Level 6 is one past the top. The command is run directly because this run has to fail, and
    // its exit code and error text are what is checked.
    const testsupport::CommandResult bad =
        testsupport::RunCommand(std::string(VELLARY_BINARY) + " sim --computer 6 --games 1");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("--computer needs a level from 1 to 5 or all"), std::string::npos);
}

}  // namespace
}  // namespace vellary::tools::test
