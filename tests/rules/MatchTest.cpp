#include "rules/Match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WholeGames.h"

namespace vellary::rules {
namespace {

using whole_games::Cat;
using whole_games::Rep;

// One roll as the lane saw it.
struct Roll {
    bool player2;
    int GameRound;
    int FallCntBefore;
    bool freshRack;  // a full rack stood for it
};

// A whole match played from each player's own pins a roll (as a single game lists them), fed
// to whichever player the match puts on turn, each ball as the lane counts it: the pins it
// felled and what stands after it.
struct Played {
    std::vector<Roll> rolls;
    MatchRecord record;
    bool over = false;
};

// What the lane counts when a ball fells own of the rack's standing pins.
RollCount Counted(const Leave& rack, int own) {
    RollCount c{rack, own};
    for (int k = 0, left = own; k < kRackPins && left > 0; ++k)
        if (c.standing[k]) {
            c.standing[k] = false;
            --left;
        }
    return c;
}

Played PlayMatch(const std::vector<int>& pins1, const std::vector<int>& pins2) {
    Played p;
    Match m;
    m.New();
    std::size_t next1 = 0, next2 = 0;
    for (int guard = 0; guard < 60 && !p.over; ++guard) {
        const bool second = m.PlayOrder != 0;
        std::size_t& next = second ? next2 : next1;
        const std::vector<int>& pins = second ? pins2 : pins1;
        if (next >= pins.size()) break;
        const int own = pins[next++];
        const Leave rack = m.NextRack();
        p.rolls.push_back({second, m.GameRound(), m.FallCntBefore(), rack == kFullRack});
        const PlayerScore other = m.Record().Players[second ? 0 : 1];
        m.Score(Counted(rack, own));
        EXPECT_EQ(m.Record().Players[second ? 0 : 1], other) << "a roll touched the other sheet";
        p.over = m.Advance();
    }
    p.record = m.Record();
    return p;
}

// The same pins as one player's game alone: the score a match must give each player.
PlayerScore Alone(const std::vector<int>& pins) {
    PlayerScore s;
    int g = 0, before = 0;
    for (int own : pins) {
        const int fallCnt = g % 2 != 0 ? before + own : own;
        ScoreCal(s, g, fallCnt, before);
        if (GameOverChk(s, g, fallCnt)) break;
        NextRound(g, before, fallCnt);
    }
    return s;
}

struct MatchCase {
    std::string name;
    std::vector<int> pins1, pins2;
    int score1, score2;
};

void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.name;
}

class WholeMatch : public testing::TestWithParam<MatchCase> {};

// Frames go in turns, player 1 first; each player's score is exactly what the same rolls give
// a single game; player 2's tenth frame ends the match.
TEST_P(WholeMatch, PlaysFramesInTurnsAndScoresEachPlayerAsAGameAlone) {
    const MatchCase& c = GetParam();
    const Played p = PlayMatch(c.pins1, c.pins2);
    ASSERT_TRUE(p.over);
    EXPECT_EQ(p.record.Players[0].CurrentScore, c.score1);
    EXPECT_EQ(p.record.Players[1].CurrentScore, c.score2);
    EXPECT_EQ(p.record.Players[0].CurrentScore, Alone(c.pins1).CurrentScore);
    EXPECT_EQ(p.record.Players[1].Strike, Alone(c.pins2).Strike);
    EXPECT_EQ(p.record.Players[0].Spare, Alone(c.pins1).Spare);
    // Frame by frame: the frame number of each roll never runs ahead of the other player's by
    // more than the turn allows, and player 1 never plays two frames in a row.
    int frame1 = 0, frame2 = 0;
    for (std::size_t i = 0; i < p.rolls.size(); ++i) {
        const Roll& r = p.rolls[i];
        const int frame = r.GameRound < 20 ? r.GameRound / 2 + 1 : 10;
        if (r.player2) {
            frame2 = frame;
            EXPECT_EQ(frame2, frame1) << "player 2 plays the frame player 1 has just played";
        } else {
            frame1 = frame;
            EXPECT_TRUE(frame1 == frame2 + 1 || (frame1 == frame2 && frame1 == 10) ||
                        (i > 0 && !p.rolls[i - 1].player2))
                << "roll " << i;
        }
        if (r.GameRound % 2 == 0) {
            EXPECT_TRUE(r.freshRack) << "roll " << i << " opens a frame on a full rack";
            EXPECT_EQ(r.FallCntBefore, 0);
        }
    }
    EXPECT_TRUE(p.rolls.back().player2);
}

INSTANTIATE_TEST_SUITE_P(
    Match, WholeMatch,
    testing::Values(MatchCase{"PerfectAgainstSpares", Rep(12, 10), Rep(21, 5), 300, 150},
                    MatchCase{"OpenAgainstGutter",
                              {9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0},
                              Rep(20, 0),
                              90,
                              0},
                    MatchCase{"SparesAgainstPerfect", Rep(21, 5), Rep(12, 10), 150, 300},
                    MatchCase{"NineZeroBoth",
                              Cat({{9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0}, {9, 0}}),
                              Cat({{9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0}, {9, 0}}),
                              90, 90},
                    MatchCase{"TenthStrikeFourThenSpare", Cat({Rep(18, 0), {10, 4, 6}}),
                              Cat({Rep(18, 0), {7, 3, 10}}), 20, 20},
                    MatchCase{"StrikeSpareMix",
                              {10, 5, 5, 10, 5, 5, 10, 5, 5, 10, 5, 5, 10, 5, 5, 10},
                              {10, 10, 10, 0, 0, 10, 10, 10, 0, 0, 10, 10, 10, 0, 0, 10, 10, 10},
                              200,
                              170}));

// The order of the first frames and of the tenth frame's hand-over, roll by roll.
TEST(Match, StrikeThenPlayer2SameFrameThenPlayer1NextFrame) {
    // Player 1: strike, then 3 4; player 2: 2 5, then ...
    const Played p = PlayMatch(Cat({{10, 3, 4}, Rep(20, 0)}), Cat({{2, 5}, Rep(20, 0)}));
    ASSERT_GE(p.rolls.size(), 6u);
    const std::vector<std::pair<bool, int>> expected = {
        {false, 0}, {true, 0}, {true, 1}, {false, 2}, {false, 3}, {true, 2}, {true, 3}, {false, 4}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(p.rolls[i].player2, expected[i].first) << "roll " << i;
        EXPECT_EQ(p.rolls[i].GameRound, expected[i].second) << "roll " << i;
    }
    EXPECT_EQ(p.rolls[2].FallCntBefore, 2) << "player 2's second roll faces its own first roll";
    EXPECT_FALSE(p.rolls[2].freshRack);
}

struct TenthCase {
    std::string name;
    std::vector<int> tenth;  // player 1's tenth frame
    std::vector<int> indexes;
};

void PrintTo(const TenthCase& c, std::ostream* os) {
    *os << c.name;
}

class TenthFrame : public testing::TestWithParam<TenthCase> {};

// Player 1's tenth frame uses its own bonus rolls; then player 2 begins the tenth frame at 18
// on a full rack with nothing down.
TEST_P(TenthFrame, HandsOverToPlayer2AtEighteen) {
    const TenthCase& c = GetParam();
    const Played p = PlayMatch(Cat({Rep(18, 0), c.tenth}), Rep(21, 0));
    std::vector<int> tenth1;
    std::size_t handOver = 0;
    for (std::size_t i = 0; i < p.rolls.size(); ++i) {
        if (!p.rolls[i].player2 && p.rolls[i].GameRound >= 18)
            tenth1.push_back(p.rolls[i].GameRound);
        if (p.rolls[i].player2 && p.rolls[i].GameRound >= 18 && !handOver) handOver = i;
    }
    EXPECT_EQ(tenth1, c.indexes);
    ASSERT_GT(handOver, 0u);
    EXPECT_EQ(p.rolls[handOver].GameRound, 18);
    EXPECT_TRUE(p.rolls[handOver].freshRack);
    EXPECT_EQ(p.rolls[handOver].FallCntBefore, 0);
    EXPECT_TRUE(p.over);
}

INSTANTIATE_TEST_SUITE_P(Match, TenthFrame,
                         testing::Values(TenthCase{"Open", {3, 4}, {18, 19}},
                                         TenthCase{"Spare", {7, 3, 5}, {18, 19, 20}},
                                         TenthCase{"StrikeThenFour", {10, 4, 3}, {18, 20, 21}},
                                         TenthCase{"ThreeStrikes", {10, 10, 10}, {18, 20, 22}}));

TEST(Match, OutcomeAndStars) {
    EXPECT_STREQ(MatchOutcome(151, 150), "Win");
    EXPECT_STREQ(MatchOutcome(150, 151), "Lose");
    EXPECT_STREQ(MatchOutcome(150, 150), "Draw");
    EXPECT_EQ(MatchStars(1), "\u2605");
    EXPECT_EQ(MatchStars(3), "\u2605 \u2605 \u2605");
    EXPECT_EQ(MatchStars(5), "\u2605 \u2605 \u2605 \u2605 \u2605");
}

}  // namespace
}  // namespace vellary::rules

namespace vellary::rules {
namespace {

// Three or four players on one lane, each rolling the same pins a ball: every frame goes round
// them in turn, each tenth frame is handed on at 18, and the match ends with the last player's
// tenth frame, every player's score the single game's.
TEST(Match, ThreeOrFourPlayersTakeEachFrameInTurn) {
    const std::vector<int> pins = Cat({{10, 7, 2}, Rep(14, 4), {10, 10, 10}});
    using Turns = std::vector<std::pair<int, int>>;
    for (int players : {3, 4}) {
        SCOPED_TRACE(players);
        Match m;
        m.New(players);
        std::vector<std::size_t> next(static_cast<std::size_t>(players), 0);
        Turns turns;  // who began each frame, at which index
        int rolls = 0;
        for (bool over = false; !over && rolls < 150; ++rolls) {
            if (m.GameRound() % 2 == 0) turns.emplace_back(m.PlayOrder, m.GameRound());
            const int player = m.PlayOrder;
            m.Score(Counted(m.NextRack(), pins[next[static_cast<std::size_t>(player)]++]));
            over = m.Advance();
        }
        Turns first, tenth;
        for (int frame = 0; frame < 2; ++frame)
            for (int p = 0; p < players; ++p)
                first.emplace_back(p, 2 * frame);
        for (int p = 0; p < players; ++p) {
            EXPECT_EQ(m.Record().Players[p].CurrentScore, Alone(pins).CurrentScore)
                << "player " << p;
            EXPECT_EQ(next[static_cast<std::size_t>(p)], pins.size()) << "player " << p;
            tenth.emplace_back(p, 18);
        }
        ASSERT_GE(turns.size(), first.size());
        EXPECT_EQ(Turns(turns.begin(), turns.begin() + static_cast<long>(first.size())), first);
        // Each player's tenth frame opens at 18 in turn.
        Turns opened;
        for (const auto& t : turns)
            if (t.second == 18) opened.push_back(t);
        EXPECT_EQ(opened, tenth);
    }
}

}  // namespace
}  // namespace vellary::rules
