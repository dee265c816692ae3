// The versus-computer screen: the first match, the computer's own frames, leaving in the middle
// of the computer's frame and continuing, a restored sheet that shows only its own match, the
// result and the win counts, the computer's level, and the computer's aim.

#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "MatchFixture.h"
#include "modes/Computer.h"
#include "rules/History.h"
#include "rules/ScoreSheet.h"

namespace vellary::modes {
namespace {

using AIPlayTest = MatchFixture;

// A throw without wind that leaves three pins standing, then one at the pins that are left.
constexpr float kSevenPins = 0.6f;
constexpr float kSevenPinsPower = 0.7f;
// Seconds the computer waits at least in its spin, direction and power phases.
constexpr std::array<float, 3> kLeastWait = {2.3f, 1.8f, 1.3f};

TEST_F(AIPlayTest, TheFirstMatchStartsAtOnceAndTheComputerPlaysItsOwnFrame) {
    Open("AIPlay");
    EXPECT_FALSE(Shown("Continue"));
    EXPECT_TRUE(Throw().StartChk);
    EXPECT_EQ(Text("Star"), "\u2605") << "no single-player average: level 1";
    EXPECT_FLOAT_EQ(Throw().Level, 0.6f);
    EXPECT_EQ(Text("\u2190"), "\u261C");
    EXPECT_EQ(Text("\u2192"), "");
    EXPECT_TRUE(G().Game().Context().Interstitial(screens::AdSlot::AIPlay));
    EXPECT_EQ(Read("/A1_Score0.txt"), "");

    Aim(0.5f, kSevenPins, kSevenPinsPower);
    ASSERT_FALSE(Record().PlayOrder) << "player 1's second roll";
    EXPECT_EQ(Text("1-1"), "7");
    Aim(0.5f, 0.5f, 0.5f);
    ASSERT_TRUE(Record().PlayOrder) << "the computer's turn";
    EXPECT_EQ(Throw().Rolls().GameRound(), 0) << "player 2 plays frame 1 too";
    EXPECT_EQ(StandingPins(), 10);
    G().Frames(1);
    EXPECT_EQ(Text("\u2190"), "");
    EXPECT_EQ(Text("\u2192"), "\u261E");
    const std::string score1 = Text("BoardScore");

    // The computer's frame: nobody touches the lane; a touch changes nothing.
    float inPhase[3] = {0, 0, 0};
    float spinFixed = -1;
    bool backShown = false;
    int rolls = 0;
    for (int frame = 0; frame < 60 * 60 && Record().PlayOrder; ++frame) {
        if (frame == 30) {
            Tap();
            EXPECT_EQ(Throw().FireCnt, 0) << "a touch on the computer's turn takes no step";
        }
        const int phase = Throw().FireCnt;
        const float spin = Throw().Spin;
        const int round = Throw().Rolls().GameRound();
        G().Frames(1);
        backShown = backShown || Shown("Back");
        if (phase <= 2) inPhase[phase] += 1.0f / 60;
        if (phase == 0 && Throw().FireCnt == 1 && round == 0) spinFixed = spin;
        if (phase <= 2 && Throw().FireCnt == phase + 1) {
            EXPECT_GT(inPhase[phase], kLeastWait[phase])
                << "phase " << phase << " of roll " << rolls;
            inPhase[phase] = 0;
            if (phase == 2) ++rolls;
        }
    }
    ASSERT_FALSE(Record().PlayOrder) << "the computer finished its frame";
    EXPECT_GE(rolls, 1);
    EXPECT_FALSE(backShown) << "no restart button on the computer's turn";
    EXPECT_GE(spinFixed, 0.19f);
    EXPECT_LE(spinFixed, 0.81f);
    EXPECT_EQ(Throw().Rolls().GameRound(), 2) << "player 1 goes on with frame 2";
    EXPECT_NE(Text("1-1 (1)"), "");
    EXPECT_EQ(Text("BoardScore (1)"), std::to_string(Record().Players[1].CurrentScore));
    // The computer's sheet adds up its own marks (a spare's total waits for the next ball).
    rules::ScoreMarks marks;
    for (int k = 0; k < 21; ++k)
        marks[k] = Ui().Text(Screen().Board(1).BoardFrame[k]);
    const auto total = rules::FrameTotals(marks)[0];
    EXPECT_EQ(Text("Total1 (1)"), total ? std::to_string(*total) : "");
    if (Record().Players[1].CurrentScore < 10) {
        EXPECT_EQ(Text("Total1 (1)"), std::to_string(Record().Players[1].CurrentScore));
    }
    EXPECT_EQ(Text("BoardScore"), score1) << "the computer's rolls leave player 1's totals";
    EXPECT_EQ(Read("/A2_Score0.txt"), Text("1-1 (1)"));
}

// Leaving while the computer is at its frame's second roll, and continuing it.
TEST_F(AIPlayTest, LeavingInTheComputersFrameAndContinuingIt) {
    Open("AIPlay");
    G().Backend().Script().SetSeed(2);  // a computer whose first ball leaves pins
    Aim(0.5f, kSevenPins, kSevenPinsPower);
    Aim(0.5f, 0.5f, 0.5f);
    ASSERT_TRUE(Record().PlayOrder);
    for (int i = 0; i < 60 * 60 && Throw().Rolls().GameRound() == 0; ++i)
        G().Frames(1);
    ASSERT_TRUE(Record().PlayOrder) << "this seed's computer does not strike its first ball";
    ASSERT_EQ(Throw().Rolls().GameRound(), 1);
    const int down = Throw().Rolls().FallCntBefore();
    const rules::MatchRecord before = Record();
    const std::string p1First = Text("1-1"), p1Second = Text("1-2"), p2First = Text("1-1 (1)");

    G().Press("Leave");
    G().Press("CancelNo");
    EXPECT_EQ(G().Game().ScreenName(), "MainMenu");
    EXPECT_EQ(G().Game().Context().InitialCheck, screens::left_screen::kAIPlay);
    EXPECT_EQ(Read("/A_Initial.txt"), "1");
    EXPECT_EQ(Read("/A_GameRound.txt"), "1");
    EXPECT_EQ(Read("/A_PlayOrder.txt"), "1");
    EXPECT_EQ(Read("/A_FallCntBefore.txt"), std::to_string(down));
    int zeros = 0;
    for (int k = 0; k < 10; ++k)
        zeros += Read("/A_Pin" + std::to_string(k) + ".txt") == "0";
    EXPECT_EQ(zeros, down) << "the pin files keep the computer's first ball";

    Open("AIPlay");
    ASSERT_TRUE(Shown("Continue"));
    EXPECT_FALSE(Throw().StartChk);
    G().Press("ContinueYesBtn");
    EXPECT_TRUE(Record().PlayOrder);
    EXPECT_EQ(Throw().Rolls().GameRound(), 1);
    EXPECT_EQ(Record().Players[0].CurrentScore, before.Players[0].CurrentScore);
    EXPECT_EQ(Record().Players[1].CurrentScore, before.Players[1].CurrentScore);
    EXPECT_EQ(StandingPins(), 10 - down);
    EXPECT_EQ(Text("1-1"), p1First);
    EXPECT_EQ(Text("1-2"), p1Second) << "player 1's frame shows while the computer plays it";
    EXPECT_EQ(Text("1-1 (1)"), p2First);
    EXPECT_EQ(Text("1-2 (1)"), "");
    EXPECT_EQ(Text("Frame"), "Frame 1");
    EXPECT_EQ(Text("BoardScore"), std::to_string(before.Players[0].CurrentScore));

    ASSERT_TRUE(UntilTurnChanges());
    EXPECT_FALSE(Record().PlayOrder);
    EXPECT_EQ(Throw().Rolls().GameRound(), 2);
    EXPECT_NE(Text("1-2 (1)"), "") << "the computer finished the frame it had begun";
    EXPECT_EQ(Throw().Rolls().FallCntBefore(), 0) << "a fresh frame";
}

// A new match empties the sheets' files, so a continued match shows its own marks only, never
// one an earlier match left in a file.
TEST_F(AIPlayTest, AContinuedMatchShowsOnlyItsOwnMarks) {
    for (int k = 0; k < 21; ++k) {
        Write("/A1_Score" + std::to_string(k) + ".txt", "X");
        Write("/A2_Score" + std::to_string(k) + ".txt", "9");
    }
    Open("AIPlay");
    Aim(0.5f, kSevenPins, kSevenPinsPower);
    G().Press("Leave");
    G().Press("CancelNo");
    EXPECT_EQ(Read("/A1_Score5.txt"), "");
    Open("AIPlay");
    G().Press("ContinueYesBtn");
    EXPECT_EQ(Text("1-1"), "7");
    for (int k = 1; k < 21; ++k)
        EXPECT_EQ(Ui().Text(Screen().Board(0).BoardFrame[k]), "") << "cell " << k;
    for (int k = 0; k < 21; ++k)
        EXPECT_EQ(Ui().Text(Screen().Board(1).BoardFrame[k]), "") << "cell " << k << " (1)";
}

// The player's sheet rings a first ball that left a split when the match is continued, from the
// sheet's own leaves file; the computer's sheet has its own.
TEST_F(AIPlayTest, AContinuedMatchKeepsItsSplitRings) {
    Open("AIPlay");
    Aim(0.5f, kSevenPins, kSevenPinsPower);
    ASSERT_EQ(Text("1-1"), "7");
    G().Press("Leave");
    G().Press("CancelNo");
    Write("/A1_Leaves.txt", "0001001001\n");  // the 4-7-10
    Open("AIPlay");
    G().Press("ContinueYesBtn");
    EXPECT_TRUE(Shown("Split1-1"));
    EXPECT_FALSE(Shown("Split1-1 (1)"));
}

// A whole match to the result; the result panel and the sheets agree; playing again starts a
// clean match.
TEST_F(AIPlayTest, AWholeMatchEndsWithTheResultAndAgainStartsClean) {
    Open("AIPlay");
    for (int rolls = 0; rolls < 30 && Throw().FireCnt < 4; ++rolls) {
        if (!Record().PlayOrder)
            Aim(0.5f, 0.5f, 0.5f);
        else
            ASSERT_TRUE(UntilTurnChanges());
    }
    G().Frames(1);
    ASSERT_TRUE(Shown("Result"));
    EXPECT_EQ(Text("Turn"), "") << "the top bar names nobody's turn once the match is over";
    EXPECT_EQ(Text("\u2190"), "");
    EXPECT_EQ(Text("\u2192"), "");
    const int s1 = Record().Players[0].CurrentScore, s2 = Record().Players[1].CurrentScore;
    EXPECT_EQ(Text("ScoreNum1"), std::to_string(s1));
    EXPECT_EQ(Text("ScoreNum2"), std::to_string(s2));
    std::string sheet1;
    for (int k = 0; k < 21; ++k)
        sheet1 += "[" + Ui().Text(Screen().Board(0).BoardFrame[k]) + "]";
    EXPECT_EQ(Text("Total10"), std::to_string(s1)) << sheet1;
    std::string sheet2;
    for (int k = 0; k < 21; ++k)
        sheet2 += "[" + Ui().Text(Screen().Board(1).BoardFrame[k]) + "]";
    EXPECT_EQ(Text("Total10 (1)"), std::to_string(s2)) << sheet2;
    EXPECT_EQ(Text("Win1"), s1 > s2 ? "Win" : s1 < s2 ? "Lose" : "Draw");
    EXPECT_EQ(Text("Win2"), s1 > s2 ? "Lose" : s1 < s2 ? "Win" : "Draw");
    EXPECT_EQ(Text("GradeNum"), "\u2605");
    Tap();
    EXPECT_GE(Throw().FireCnt, 4);
    const rules::ScoreMarks marks1 = Screen().Board(0).Marks();

    G().Press("ResultYes");
    // The player's side of the finished match is in the history, the computer's is not.
    const rules::History history = rules::ParseHistory(Read("/History.jsonl"));
    ASSERT_EQ(history.games.size(), 1u);
    EXPECT_EQ(history.games[0].mode, "AIPlay");
    EXPECT_EQ(history.games[0].score, s1);
    EXPECT_EQ(history.games[0].rolls, rules::RollsFromMarks(marks1));
    EXPECT_FALSE(Shown("Result"));
    EXPECT_EQ(Throw().Rolls().GameRound(), 0);
    EXPECT_FALSE(Record().PlayOrder);
    EXPECT_EQ(Text("1-1"), "");
    EXPECT_EQ(Text("10-1 (1)"), "");
    EXPECT_EQ(Text("Total1"), "");
    EXPECT_EQ(Read("/A2_Score0.txt"), "");
    // The finished match was counted as it ended: playing it again keeps it, once.
    EXPECT_EQ(Read("/A_YouWinPath.txt"), s1 > s2 ? "1" : "0");
    EXPECT_EQ(Read("/A_AIWinPath.txt"), s1 < s2 ? "1" : "0");
    G().Press("Leave");
    G().Press("CancelNo");
    EXPECT_EQ(Read("/A_YouWinPath.txt"), s1 > s2 ? "1" : "0") << "counted once";
    EXPECT_EQ(Read("/A_AIWinPath.txt"), s1 < s2 ? "1" : "0") << "counted once";
    EXPECT_EQ(rules::ParseHistory(Read("/History.jsonl")).games.size(), 1u);
}

// The result panel and the win files after a win, a loss and a draw.
TEST_F(AIPlayTest, LeavingTheResultCountsTheWinner) {
    struct Case {
        std::vector<int> you, ai;  // each player's balls
        const char *win1, *win2, *youWins, *aiWins;
    };
    const std::vector<int> perfect(12, 10), spares(21, 5), gutters(20, 0);
    for (const Case& c : {Case{perfect, spares, "Win", "Lose", "1", "0"},
                          Case{gutters, spares, "Lose", "Win", "1", "1"},
                          Case{spares, spares, "Draw", "Draw", "1", "1"}}) {
        Open("AIPlay");
        Bowled(0, c.you);
        Bowled(1, c.ai);
        Throw().FireCnt = 4;
        G().Frames(1);
        ASSERT_TRUE(Shown("Result"));
        EXPECT_EQ(Text("Win1"), c.win1);
        EXPECT_EQ(Text("Win2"), c.win2);
        G().Press("ResultNo");
        EXPECT_EQ(G().Game().ScreenName(), "MainMenu");
        EXPECT_EQ(Read("/A_YouWinPath.txt"), c.youWins) << c.win1;
        EXPECT_EQ(Read("/A_AIWinPath.txt"), c.aiWins) << c.win1;
        EXPECT_EQ(Read("/A_Initial.txt"), "0");
        EXPECT_EQ(Read("/A_Pin3.txt"), "1");
    }
}

TEST_F(AIPlayTest, TheComputersLevelFollowsTheLifetimeAverage) {
    const std::vector<std::pair<int, int>> table = {{0, 1},   {100, 1}, {101, 2}, {150, 2},
                                                    {151, 3}, {250, 4}, {251, 5}, {300, 5},
                                                    {301, 1}, {-5, 1}};
    for (const auto& [average, level] : table)
        EXPECT_EQ(AIPlay::LevelFor(average), level) << average;
    Write("/AvScore.txt", "160");
    Open("AIPlay");
    EXPECT_EQ(Screen().Level, 3);
    EXPECT_EQ(Text("Star"), "\u2605 \u2605 \u2605");
    EXPECT_FLOAT_EQ(Throw().Level, 1.2f) << "the meters swing at the level's speed";
}

// The back key before the match (the prompt is up) goes to the menu; during aiming it first
// closes the open board, and opens the leave panel on the next press.
TEST_F(AIPlayTest, TheBackKey) {
    Open("AIPlay");
    Aim(0.5f, kSevenPins, kSevenPinsPower);
    G().Press("Leave");
    G().Press("CancelNo");
    Open("AIPlay");
    ASSERT_TRUE(Shown("Continue"));
    G().Back();
    EXPECT_EQ(G().Game().ScreenName(), "MainMenu");
    EXPECT_EQ(G().Game().Context().InitialCheck, 0);

    Open("AIPlay");
    G().Press("ContinueNoBtn");
    G().Press("ShowBoard");
    G().Back();
    EXPECT_FALSE(Throw().BoardChk) << "the back key closes the open board first";
    EXPECT_FALSE(Shown("Cancel"));
    G().Back();
    EXPECT_TRUE(Shown("Cancel"));
    EXPECT_EQ(Text("1-1"), "") << "a new match instead of the saved one";
}

// Both sheets open and close together: nothing of either sheet shows over the lane until the
// score-sheet button opens them, and the touch that closes them hides all of it again.
TEST_F(AIPlayTest, BothSheetsAreHiddenUntilOpenedAndHiddenAgainWhenClosed) {
    Open("AIPlay");
    // The largest alpha among the sheets' own labels and frames, for one player's sheet.
    auto mostOpaque = [&](const std::string& suffix) {
        float alpha = 0;
        int count = 0;
        for (const host::UiElement& e : Ui().Elements()) {
            const bool decor = e.name.rfind("BoardDecor", 0) == 0;
            const bool second = e.name.size() > 4 && e.name.substr(e.name.size() - 4) == " (1)";
            if (!decor || second != !suffix.empty()) continue;
            alpha = std::max(alpha, e.color.a);
            ++count;
        }
        EXPECT_GT(count, 0) << "sheet" << suffix;
        return alpha;
    };
    EXPECT_EQ(mostOpaque(""), 0.0f);
    EXPECT_EQ(mostOpaque(" (1)"), 0.0f) << "player 2's sheet shows over the lane";
    G().Press("ShowBoard");
    EXPECT_GT(mostOpaque(""), 0.5f);
    EXPECT_GT(mostOpaque(" (1)"), 0.5f);
    Tap();
    EXPECT_EQ(mostOpaque(""), 0.0f);
    EXPECT_EQ(mostOpaque(" (1)"), 0.0f);
}

// The computer's aiming offset on a second roll: the first pin that the first roll's count
// left standing decides. It aims from the count in memory: the pin files on disk, here saying
// every pin stands, are not read back.
TEST_F(AIPlayTest, PinPosSumFromThePinsTheCountLeftStanding) {
    Open("AIPlay");
    Computer& ai = Ai().Ai();
    for (int k = 0; k < 10; ++k)
        Write("/A_Pin" + std::to_string(k) + ".txt", "1");
    auto pins = [&](const std::string& states) {
        for (int k = 0; k < 10; ++k)
            Screen().Game().Standing[k] = states[k] == '1';
    };
    struct Case {
        const char* pins;
        int round;
        float sum;
    };
    for (const Case& c : {Case{"0000001111", 1, -0.18f}, Case{"0000000001", 1, 0.18f},
                          Case{"0111111111", 3, -0.06f}, Case{"0000000000", 1, 0},
                          Case{"0000001111", 2, 0}, Case{"1111111111", 21, 0}}) {
        pins(c.pins);
        ai.PinPosSum = 5;
        ai.PinPosCal(c.round);
        EXPECT_FLOAT_EQ(ai.PinPosSum, c.sum) << c.pins << " at " << c.round;
    }
}

// A direction target beyond the meter's range (a spin near 0 with only pin 9 standing at level
// 5 asks for about 1.16) is met where the meter turns: the computer still fires.
TEST_F(AIPlayTest, TheComputerFiresADirectionBeyondTheMetersRange) {
    EXPECT_FLOAT_EQ(Computer::SweptTarget(1.16f, 0.5f), 1);
    EXPECT_FLOAT_EQ(Computer::SweptTarget(1.16f, 1.02f), 1.02f);
    EXPECT_FLOAT_EQ(Computer::SweptTarget(-0.1f, -0.01f), -0.01f);
    EXPECT_FLOAT_EQ(Computer::SweptTarget(0.4f, 1.02f), 0.4f);

    Open("AIPlay");
    Screen().Level = 5;
    Throw().Level = lane::MeterSpeed(5);
    Screen().Game().PlayOrder = 1;
    Bowled(1, {3});
    Throw().Spin = 0.02f;
    Throw().FireCnt = 1;
    Ai().Ai().PinPosSum = 0.18f;
    Ai().Ai().TimerAI = 0;
    float fired = -1;
    for (int frame = 0; frame < 60 * 10 && fired < 0; ++frame) {
        G().Frames(1);
        if (Throw().FireCnt == 2) fired = Throw().Direction;
    }
    ASSERT_GE(fired, 0) << "the computer never fired its direction";
    EXPECT_GT(fired, 1) << "fired at the meter's top";
}

}  // namespace
}  // namespace vellary::modes
