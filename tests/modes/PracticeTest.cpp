// Spare practice: a leave racked, one ball at it made or missed, the tally of the visit and of
// all time, the most-missed leaves read from the history, and the way back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayScreenFixture.h"
#include "modes/Practice.h"
#include "rules/Leave.h"
#include "rules/PracticeLog.h"

namespace vellary::modes {
namespace {

class PracticeTest : public PlayScreenFixture {
  protected:
    PracticeTest() : PlayScreenFixture("practice") {}
    Practice& Screen() { return *dynamic_cast<Practice*>(G().Game().Controller()); }
    lane::ThrowController& Throw() override { return Screen().Throw(); }

    // The pins standing on the lane, as a leave.
    rules::Leave OnLane() {
        rules::Leave standing{};
        for (int k = 0; k < rules::kRackPins; ++k)
            standing[k] = G().Game().Physics().IsActive(Screen().GetLane().Pin[k]);
        return standing;
    }
};

// Aimed at the 10 pin, or straight down the middle past it.
constexpr float kAtTheTen = 0.34f;
constexpr float kStraight = 0.5f;

rules::Leave Pins(const char* name) {
    return *rules::LeaveOfName(name);
}

// A finished game whose frames leave, after each first ball, the leaves given (one a frame,
// "" a strike), each spared when made says so; the rest are strikes.
std::string GameLine(const std::vector<std::pair<std::string, bool>>& frames) {
    std::string rolls, leaves;
    for (std::size_t f = 0; f < 10; ++f) {
        const std::string sep = f ? "," : "";
        if (f >= frames.size() || frames[f].first.empty()) {
            rolls += sep + "10";
            leaves += sep + "[]";
            if (f == 9) rolls += ",10,10";
            continue;
        }
        const rules::Leave leave = Pins(frames[f].first.c_str());
        const int standing = rules::PinsStanding(leave);
        rolls += sep + std::to_string(10 - standing) + "," +
                 std::to_string(frames[f].second ? standing : 0);
        if (f == 9 && frames[f].second) rolls += ",10";
        std::string numbers;
        for (int n = 1; n <= 10; ++n)
            if (leave[rules::SpotOf(n)])
                numbers += (numbers.empty() ? "" : ",") + std::to_string(n);
        leaves += sep + "[" + numbers + "]";
    }
    // The score is not what the statistics read the leaves from; any score in range will do.
    return "{\"date\":\"2026-12-24\",\"mode\":\"SinglePlay\",\"score\":150,\"rolls\":[" + rolls +
           "],\"leaves\":[" + leaves + "]}\n";
}

// The lane racks the chosen leave and nothing else; a ball past the 10 pin leaves it, one at it
// makes it; each says so with the tally of the visit and of all time, and each is one line of
// the log, while no record, history or game file is written.
TEST_F(PracticeTest, ATryAtARackedLeaveIsMadeOrMissedAndKept) {
    Open("Practice");
    ASSERT_TRUE(Shown("DrillList"));
    EXPECT_TRUE(Shown("MissedNone")) << "no history: no missed leave to list";
    EXPECT_FALSE(Shown("Drill1"));
    EXPECT_EQ(Text("Drill4"), "10 pin");
    G().Press("Drill4");
    EXPECT_FALSE(Shown("DrillList"));
    EXPECT_EQ(OnLane(), Pins("10")) << "the 10 pin stands at its spot, alone";
    EXPECT_EQ(Text("Frame"), "10");

    Aim(0.5f, kStraight, 0.5f);
    ASSERT_TRUE(Shown("TryResult"));
    EXPECT_EQ(Text("ResultLine"), "10 left");
    EXPECT_FALSE(Shown("Wind")) << "the result covers the try's wind";
    EXPECT_EQ(Text("SessionTally"), "This visit: 0 of 1");
    EXPECT_EQ(Text("AllTimeTally"), "All time: 0 of 1");

    G().Press("ResultAgain");
    EXPECT_FALSE(Shown("TryResult"));
    EXPECT_EQ(OnLane(), Pins("10")) << "Again racks the same leave";
    G().Frames(1);
    ASSERT_TRUE(Shown("PinDiagram"));
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(Ui().Get(Tag("PinSpot" + std::to_string(n)))->color,
                  n == 10 ? PlayScreen::kPinStanding : PlayScreen::kPinDown)
            << "the diagram shows the racked leave, pin " << n;
    Aim(0.5f, kAtTheTen, 0.5f);
    EXPECT_EQ(Text("ResultLine"), "Made");
    EXPECT_EQ(Text("SessionTally"), "This visit: 1 of 2");
    EXPECT_EQ(Text("AllTimeTally"), "All time: 1 of 2");

    G().Press("ResultNext");
    EXPECT_EQ(OnLane(), Pins("7")) << "Next racks the list's next leave";
    EXPECT_EQ(Text("Frame"), "7");

    EXPECT_EQ(Read("/Practice.jsonl"),
              "{\"date\":\"2000-01-01\",\"leave\":\"10\",\"made\":false}\n"
              "{\"date\":\"2000-01-01\",\"leave\":\"10\",\"made\":true}\n");
    for (const char* kept : {"/History.jsonl", "/GameCnt.txt", "/AvScore.txt", "/RecentScores.txt",
                             "/Initial.txt", "/Score0.txt"})
        EXPECT_FALSE(Has(kept)) << kept << ": a try counts for no game or record";
}

// The list opens with the history's three most-missed leaves, most missed first with how often
// each was made; the classics follow without the ones already listed.
TEST_F(PracticeTest, TheMostMissedLeavesComeFromTheHistory) {
    // 7-10: left 4 times, never made. 3-6-10 and 10: each left 3 times and made once, so in the
    // bowlers' name order. 6: missed once, the fourth. 2-8: made every time, never listed.
    Write("/History.jsonl", GameLine({{"7-10", false},
                                      {"7-10", false},
                                      {"3-6-10", false},
                                      {"10", false},
                                      {"2-8", true},
                                      {"6", false}}) +
                                GameLine({{"7-10", false},
                                          {"7-10", false},
                                          {"3-6-10", true},
                                          {"10", true},
                                          {"3-6-10", false},
                                          {"10", false}}));
    Open("Practice");
    EXPECT_FALSE(Shown("MissedNone"));
    EXPECT_EQ(Text("Drill1"), "7-10  \u00b7  0 of 4");
    EXPECT_EQ(Text("Drill2"), "10  \u00b7  1 of 3");
    EXPECT_EQ(Text("Drill3"), "3-6-10  \u00b7  1 of 3");
    std::vector<std::string> classics;
    for (int row = 4; row <= 11; ++row)
        if (Shown("Drill" + std::to_string(row)))
            classics.push_back(Text("Drill" + std::to_string(row)));
    EXPECT_EQ(classics, (std::vector<std::string>{"7 pin", "2-4-5-8 bucket", "1-2-4-10 washout",
                                                  "6-10", "4-7-10"}));
    G().Press("Drill1");
    EXPECT_EQ(OnLane(), Pins("7-10"));
    EXPECT_EQ(Text("Frame"), "7-10") << "the top bar names the leave alone";
}

// The all-time tally counts the tries of earlier visits; the visit's own starts again.
TEST_F(PracticeTest, TheTallyCountsEarlierVisits) {
    Write("/Practice.jsonl",
          "{\"date\":\"2026-12-30\",\"leave\":\"10\",\"made\":true}\n"
          "{\"date\":\"2026-12-30\",\"leave\":\"7\",\"made\":true}\n");
    Open("Practice");
    G().Press("Drill4");
    Aim(0.5f, kStraight, 0.5f);
    EXPECT_EQ(Text("SessionTally"), "This visit: 0 of 1");
    EXPECT_EQ(Text("AllTimeTally"), "All time: 1 of 2");
    Open("Practice");
    G().Press("Drill4");
    Aim(0.5f, kAtTheTen, 0.5f);
    EXPECT_EQ(Text("SessionTally"), "This visit: 1 of 1");
    EXPECT_EQ(Text("AllTimeTally"), "All time: 2 of 3");
}

// The back key returns where the practice was opened from: the menu, or the records'
// statistics page.
TEST_F(PracticeTest, TheBackKeyReturnsWhereItCameFrom) {
    Open("MainMenu");
    G().Press("PracticeBtnClk");
    G().Frames(1);
    ASSERT_EQ(G().Game().ScreenName(), "Practice");
    G().Press("Drill4");
    Aim(0.5f, kStraight, 0.5f);
    G().Back();
    G().Frames(2);
    EXPECT_EQ(G().Game().ScreenName(), "MainMenu");

    G().Press("MyRecordBtn");
    G().Frames(1);
    G().Press("StatsBtnClk");
    G().Press("PracticeBtnClk");
    G().Frames(1);
    ASSERT_EQ(G().Game().ScreenName(), "Practice");
    G().Back();
    G().Frames(2);
    EXPECT_EQ(G().Game().ScreenName(), "MyRecord");
    EXPECT_TRUE(Shown("StatsPage")) << "back on the statistics page it was opened from";
    G().Back();
    G().Frames(2);
    EXPECT_FALSE(Shown("StatsPage"));
}

}  // namespace
}  // namespace vellary::modes
