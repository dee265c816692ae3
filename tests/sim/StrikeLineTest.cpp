#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "SimTests.h"
#include "lane/StrikeLine.h"

namespace vellary::tools::test {
namespace {

std::string Hex(std::uint64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// The strike line the computer aims at was searched on this very lane: change the lane file,
// the pin or the world's settings and this fails until tools/make_strike_line is run again.
TEST(StrikeLine, TableWasSearchedOnThisLane) {
    const SimRoll sim(LaneSettings());
    EXPECT_EQ(Hex(lane::StrikeLineFingerprint()), Hex(LaneFingerprint(sim)))
        << "the lane changed: run tools/make_strike_line and commit scenes/StrikeLine.json";
}

// The game uses the committed table: its offsets at the table's spins, straight lines between.
TEST(StrikeLine, GameReadsTheCommittedTable) {
    std::ifstream in(std::string(VELLARY_SOURCE_DIR) + "/scenes/StrikeLine.json");
    const auto j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["fingerprint"].get<std::string>(), Hex(lane::StrikeLineFingerprint()));
    const auto& rows = j["offsets"];
    ASSERT_GE(rows.size(), 2u);
    for (const auto& row : rows)
        EXPECT_NEAR(lane::StrikeLineOffset(row["spin"].get<float>()), row["offset"].get<float>(),
                    1e-4)
            << row.dump();
    const float a = rows[0]["offset"], b = rows[1]["offset"];
    const float midSpin = (rows[0]["spin"].get<float>() + rows[1]["spin"].get<float>()) / 2;
    EXPECT_NEAR(lane::StrikeLineOffset(midSpin), (a + b) / 2, 1e-4);
}

}  // namespace
}  // namespace vellary::tools::test
