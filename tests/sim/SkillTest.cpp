#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "SimTests.h"
#include "tools/SimSkill.h"

namespace vellary::tools::test {
namespace {

// A tiny search and a handful of throws: the same seed finds the same aim and the same figures
// on one thread as on three, and another seed throws differently.
TEST(SimSkill, SameSeedSameFiguresWhateverTheThreadCount) {
    const SimRoll sim(LaneSettings());
    const SkillSearch tiny{5, 3, 1, 2};
    auto run = [&](int threads, std::uint64_t seed) {
        const SimBatch batch(sim, threads);
        const SimSkill skill(batch);
        const SkillAim aim = skill.FindAim(0.5f, 0.05f, seed, tiny);
        return std::make_pair(aim, skill.Throw(aim, 0.1f, 6, seed));
    };
    const auto [aim1, tally1] = run(1, 7);
    const auto [aim3, tally3] = run(3, 7);
    EXPECT_EQ(aim1.direction, aim3.direction);
    EXPECT_EQ(aim1.power, aim3.power);
    EXPECT_EQ(tally1.rolls, 6);
    EXPECT_EQ(tally1.strikes, tally3.strikes);
    EXPECT_EQ(tally1.pins, tally3.pins);
    EXPECT_EQ(tally1.splits, tally3.splits);

    const SimBatch batch(sim, 3);
    const SkillTally other = SimSkill(batch).Throw(aim1, 0.1f, 6, 8);
    EXPECT_NE(other.pins, tally1.pins) << "the seed chooses the throws";
}

// Where the throws meet the head pin: a steadier hand lands them closer together, around where
// its aim's own throw lands, and a gutter ball is not counted among them.
// The thrower's power wraps as the game's bar does: late past the top is weak, not full.
TEST(SimSkill, ThePowerMeterStartsAgainPastTheTop) {
    const std::pair<double, float> cases[] = {{0.5, 0.5f}, {1.0, 1.0f},    {1.04, 0.04f},
                                              {1.5, 0.5f}, {-0.03, 0.97f}, {0.0, 0.0f}};
    for (const auto& [aimed, landed] : cases)
        EXPECT_NEAR(PowerMeter(aimed), landed, 1e-5) << aimed;
}

TEST(SimSkill, TellsTheThrowersSpreadAtTheHeadPin) {
    const SimRoll sim(LaneSettings());
    const SimBatch batch(sim, 4);
    const SimSkill skill(batch);
    const SkillAim aim{0.5f, 0.5f, 0.8f};
    const SkillSpread sure = skill.Throw(aim, 0.01f, 12, 3).Spread();
    const SkillSpread loose = skill.Throw(aim, 0.05f, 12, 3).Spread();
    ASSERT_EQ(sure.reached, 12);
    EXPECT_LE(sure.boardsP10, sure.boardsP50);
    EXPECT_LE(sure.boardsP50, sure.boardsP90);
    EXPECT_GT(sure.boardsSd, 0);
    EXPECT_GT(loose.boardsSd, 3 * sure.boardsSd);
    EXPECT_GT(loose.angleSd, 3 * sure.angleSd);

    const SimResult exact = sim.Roll(
        {.spin = aim.spin, .direction = aim.direction, .power = aim.power, .readEntry = true});
    ASSERT_TRUE(exact.entry.reached);
    EXPECT_NEAR(sure.boardsP50, exact.entry.boards, 1.0f);

    const SkillSpread gutter = skill.Throw({0.5f, 0.0f, 0.8f}, 0.0f, 2, 3).Spread();
    EXPECT_EQ(gutter.reached, 0);
}

TEST(SimSkill, JsonGivesTheSharesAndTheRollsAndRepeats) {
    for (const char* skill : {"0.05 --spin 0.5 --direction 0.45 --power 1", "uniform"}) {
        const std::string args = std::string("--skill ") + skill + " --rolls 3 --seed 5 --json";
        const std::string first = RunSim(args + " --threads 1");
        const auto j = nlohmann::json::parse(first, nullptr, false);
        ASSERT_TRUE(j.is_object()) << first;
        for (const char* key : {"strike_share", "mean_pins", "split_share", "rolls"})
            EXPECT_TRUE(j.contains(key)) << skill << ": " << key;
        if (std::string(skill) != "uniform") {
            // Thrown near the middle, every roll reaches the pins.
            const auto& entry = j["spins"].at(0)["entry"];
            EXPECT_EQ(entry.value("reached", -1), 3) << first;
            EXPECT_TRUE(entry.contains("boards_sd")) << first;
        }
        EXPECT_EQ(j.value("rolls", 0), 3) << skill;
        EXPECT_EQ(RunSim(args + " --threads 3"), first) << skill;
    }
}

}  // namespace
}  // namespace vellary::tools::test
