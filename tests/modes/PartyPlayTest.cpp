// The party screen: three or four bowlers picked before the match, frames going round them, the
// result's places with ties shared, and a match left in the middle of a turn continued with its
// bowlers, turn and level.

#include <gtest/gtest.h>

#include <vector>

#include "MatchFixture.h"
#include "modes/PartyPlay.h"

namespace vellary::modes {
namespace {

using PartyPlayTest = MatchFixture;

// A throw without wind that leaves an open frame, the same count for a fair way either side.
constexpr float kOpenThrow = 0.665f;

TEST(PartyPlaces, TiesShareTheirPlace) {
    struct Case {
        std::vector<std::int32_t> scores;
        std::vector<int> places;
    };
    for (const Case& c :
         {Case{{150, 120, 90, 60}, {1, 2, 3, 4}}, Case{{150, 120, 150, 90}, {1, 3, 1, 4}},
          Case{{100, 100, 100}, {1, 1, 1}}, Case{{80, 120, 120, 200}, {4, 2, 2, 1}}})
        EXPECT_EQ(PartyPlay::Places(c.scores), c.places);
    EXPECT_EQ(PartyPlay::PlaceName(1), "1st");
    EXPECT_EQ(PartyPlay::PlaceName(2), "2nd");
    EXPECT_EQ(PartyPlay::PlaceName(3), "3rd");
    EXPECT_EQ(PartyPlay::PlaceName(4), "4th");
}

// The picker takes three or four bowlers; the frames go round the four in turn, each ball in
// its bowler's colour; a finished match names each player's place, a tie sharing first.
TEST_F(PartyPlayTest, FourBowlersTakeTheFrameInTurnAndTheResultGivesPlaces) {
    Open("PartyPlay");
    ASSERT_TRUE(Shown("SelectStar"));
    EXPECT_EQ(Text("PlayersNum"), "4 bowlers");
    G().Press("More");
    EXPECT_EQ(Text("PlayersNum"), "4 bowlers") << "four at most";
    G().Press("Fewer");
    G().Press("Fewer");
    EXPECT_EQ(Text("PlayersNum"), "3 bowlers") << "three at least";
    G().Press("More");
    G().Press("Start");
    ASSERT_EQ(Screen().Game().Sheets.size(), 4u);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(Record().PlayOrder, p);
        EXPECT_EQ(Throw().Rolls().GameRound(), 0) << "every bowler opens frame 1";
        EXPECT_EQ(Screen().GetLane().BallColor, lane::LookOf(p).ball);
        Aim(0.5f, kOpenThrow, 0.5f);
        if (Record().PlayOrder == p) Aim(0.5f, 0.5f, 0.5f);
    }
    EXPECT_EQ(Record().PlayOrder, 0) << "frame 2 goes back to the first bowler";
    EXPECT_EQ(Throw().Rolls().GameRound(), 2);
    for (int p = 1; p < 4; ++p)
        EXPECT_NE(Text("1-1 (" + std::to_string(p) + ")"), "") << "bowler " << p + 1;

    // The match's end: two bowlers tie for first.
    const std::vector<int> spares(21, 5), open(20, 4), perfect(12, 10);
    Bowled(0, spares);
    Bowled(1, perfect);
    Bowled(2, open);
    Bowled(3, perfect);
    Throw().FireCnt = 4;
    G().Frames(1);
    ASSERT_TRUE(Shown("Result"));
    EXPECT_EQ(Text("Win1"), "3rd");
    EXPECT_EQ(Text("Win2"), "1st");
    EXPECT_EQ(Text("Win3"), "4th");
    EXPECT_EQ(Text("Win4"), "1st");
    EXPECT_EQ(Text("ScoreNum4"), "300");
    EXPECT_EQ(Ui().GetColor(Tag("Win2")), MatchScreen::kWinColor);
    EXPECT_EQ(Ui().Text(Ui().FindByName("ResultTitle")), "A tie for 1st");
}

// Three bowlers: the fourth seat shows nothing anywhere, and the third hands the frame back to
// the first.
TEST_F(PartyPlayTest, ThreeBowlersLeaveTheFourthSeatEmpty) {
    Open("PartyPlay");
    G().Press("Fewer");
    G().Press("Start");
    ASSERT_EQ(Screen().Game().Sheets.size(), 3u);
    EXPECT_TRUE(Shown("Score3"));
    EXPECT_FALSE(Shown("Score4"));
    EXPECT_FALSE(Shown("1-1 (3)"));
    EXPECT_FALSE(Ui().IsShown(Ui().FindByName("Player4Label")));
    for (int p = 0; p < 3; ++p) {
        Aim(0.5f, kOpenThrow, 0.5f);
        if (Record().PlayOrder == p) Aim(0.5f, 0.5f, 0.5f);
    }
    EXPECT_EQ(Record().PlayOrder, 0);
    EXPECT_EQ(Throw().Rolls().GameRound(), 2);
    Bowled(0, std::vector<int>(20, 3));
    Bowled(1, std::vector<int>(20, 4));
    Bowled(2, std::vector<int>(20, 2));
    Throw().FireCnt = 4;
    G().Frames(1);
    ASSERT_TRUE(Shown("Result"));
    EXPECT_EQ(Ui().Text(Ui().FindByName("ResultTitle")), "Player 2 wins");
    EXPECT_FALSE(Shown("Win4"));
    EXPECT_FALSE(Shown("ScoreNum4"));
}

// Left on the second bowler's first ball of a three-bowler match: saved in its own set, offered
// on the next visit, and continued with its bowlers, its turn, its level and its sheets.
TEST_F(PartyPlayTest, AMatchLeftInATurnContinuesWithItsBowlersTurnAndLevel) {
    Open("PartyPlay");
    G().Press("Fewer");
    G().Press("Plus");
    G().Press("Start");
    Aim(0.5f, kOpenThrow, 0.5f);
    if (Record().PlayOrder == 0) Aim(0.5f, 0.5f, 0.5f);
    ASSERT_EQ(Record().PlayOrder, 1);
    Aim(0.5f, kOpenThrow, 0.5f);
    ASSERT_EQ(Record().PlayOrder, 1) << "this throw should leave pins for a second ball";
    const std::string first = Text("1-1"), second = Text("1-2"), theirs = Text("1-1 (1)");
    const int before = Throw().Rolls().FallCntBefore();
    G().Press("Leave");
    G().Press("CancelNo");
    EXPECT_EQ(Read("/P_Players.txt"), "3");
    EXPECT_EQ(Read("/P_PlayOrder.txt"), "1");
    EXPECT_EQ(Read("/P_GameRound.txt"), "1");
    EXPECT_EQ(Read("/P_Level.txt"), "2");
    EXPECT_FALSE(Has("/D_Initial.txt")) << "the party has a set of its own";

    Open("PartyPlay");
    ASSERT_TRUE(Shown("Continue"));
    EXPECT_EQ(Text("ContinueTurn"), "Frame 1, roll 2 \u00B7 Player 2's turn");
    G().Press("ContinueYesBtn");
    EXPECT_EQ(Screen().Game().Sheets.size(), 3u);
    EXPECT_FALSE(Shown("Score4"));
    EXPECT_EQ(Record().PlayOrder, 1);
    EXPECT_EQ(Throw().Rolls().GameRound(), 1);
    EXPECT_EQ(Throw().Rolls().FallCntBefore(), before);
    EXPECT_EQ(Screen().Level, 2);
    EXPECT_EQ(Text("1-1"), first);
    EXPECT_EQ(Text("1-2"), second);
    EXPECT_EQ(Text("1-1 (1)"), theirs);
    EXPECT_EQ(StandingPins(), 10 - before) << "the rack the second ball faces";
    EXPECT_EQ(Screen().GetLane().BallColor, lane::LookOf(1).ball);
}

}  // namespace
}  // namespace vellary::modes
