// The single-player screen from the first visit to the result: the tutorial, whole games, the
// records they leave, leaving in the middle and continuing, the continue prompt's answers, the
// back key, and saved files that are damaged or could not have come from play.

#include <gtest/gtest.h>

#include "SinglePlayFixture.h"
#include "host/BuildSettings.h"
#include "rules/History.h"
#include "rules/Leave.h"
#include "screens/SaveTexts.h"

namespace vellary::modes {
namespace {

using SinglePlayTest = SinglePlayFixture;

// A throw without wind off the pocket: on today's lane it leaves three pins standing. The
// tests ask only that it leaves some up and takes some down.
constexpr float kSevenPins = 0.6f;

int StandingPins(SinglePlay& screen, host::PhysicsScene& scene) {
    int standing = 0;
    for (const host::Element pin : screen.GetLane().Pin)
        if (scene.IsActive(pin)) ++standing;
    return standing;
}

TEST_F(SinglePlayTest, AFirstVisitTeachesThenPlaysAWholeGameAndLeavesTheRecords) {
    Open();
    // The game's own tutorial pages, the ones every screen shows, over the lane.
    ASSERT_EQ(G().Game().PushedName(), "Tutorial");
    const auto page = [this](const char* tag) {
        const host::UiTree& pages = *G().Game().PushedUi();
        return pages.IsShown(pages.FindByTag(tag));
    };
    ASSERT_TRUE(page("Start1"));
    EXPECT_FALSE(Shown("Continue"));
    Tap();
    EXPECT_EQ(Throw().FireCnt, 0) << "the tutorial takes no throw";
    G().Press("Next1");
    G().Press("Back1");
    EXPECT_TRUE(page("Start1"));
    G().Press("Next1");
    G().Press("Next2");
    EXPECT_FALSE(Throw().StartChk) << "the game waits for the last page";
    G().Press("Next3");
    G().Frames(1);
    EXPECT_EQ(G().Game().PushedName(), "");
    EXPECT_TRUE(Throw().StartChk);
    EXPECT_EQ(Read("/Initial.txt"), "0");
    EXPECT_EQ(Text("Star"), "\u2605");
    ASSERT_TRUE(G().Game().Context().Interstitial(screens::AdSlot::SinglePlay));
    EXPECT_TRUE(Shown("ShowBoard"));

    int rolls = 0;
    while (!Shown("Result") && rolls < 25) {
        Aim(0.5f, kSevenPins, 0.5f);
        ++rolls;
    }
    ASSERT_TRUE(Shown("Result")) << "no result after " << rolls << " rolls";
    const int score = Screen().Game().Record().CurrentScore;
    EXPECT_GE(rolls, 11);
    EXPECT_EQ(Text("ScoreNum"), std::to_string(score));
    EXPECT_EQ(Text("Total10"), std::to_string(score)) << "the sheet's last total is the score";
    EXPECT_EQ(Text("BoardScore"), std::to_string(score));
    EXPECT_EQ(Text("StrikeNum2"), std::to_string(Screen().Game().Record().Strike));
    EXPECT_EQ(Text("GradeNum"), "\u2605");
    EXPECT_EQ(Text("AverageNum"), std::to_string(score)) << "one game: its own score";
    EXPECT_EQ(Text("Score"), std::to_string(score)) << "the top bar shows the last roll";
    EXPECT_EQ(Text("StrikeNum"), Text("StrikeNum2"));
    EXPECT_EQ(Text("SpareNum"), Text("SpareNum2"));
    EXPECT_EQ(Text("BestNum"), std::to_string(score));
    // No throw starts on the result panel.
    Tap();
    EXPECT_GE(Throw().FireCnt, 4);

    G().Press("ResultNo");
    EXPECT_EQ(G().Game().ScreenName(), "MainMenu");
    EXPECT_EQ(G().Game().Context().InitialCheck, screens::left_screen::kSinglePlay);
    EXPECT_EQ(Read("/GameCnt.txt"), "2");
    EXPECT_EQ(Read("/TotScore.txt"), std::to_string(score));
    EXPECT_EQ(Read("/AvScore.txt"), std::to_string(score / 2)) << "saved as the games plus one";
    EXPECT_EQ(Read("/BestScore.txt"), std::to_string(score));
    EXPECT_EQ(Read("/Initial.txt"), "0");
    EXPECT_EQ(Read("/GameRound.txt"), "0");
    EXPECT_EQ(Read("/Pin0.txt"), "1");
    EXPECT_NE(Read("/RecentScores.txt").find(std::to_string(score)), std::string::npos);

    // The next visit starts a new game at once.
    Open();
    EXPECT_EQ(G().Game().PushedName(), "");
    EXPECT_FALSE(Shown("Continue"));
    EXPECT_TRUE(Throw().StartChk);
}

TEST_F(SinglePlayTest, PlayingAgainFromTheResultCountsTheGameOnceAndStartsFresh) {
    Returning();
    Open();
    for (int rolls = 0; !Shown("Result") && rolls < 25; ++rolls)
        Aim(0.5f, kSevenPins, 0.5f);
    ASSERT_TRUE(Shown("Result"));
    const int score = Screen().Game().Record().CurrentScore;
    const rules::ScoreMarks sheet = Screen().Board().Marks();
    G().Press("ResultYes");
    EXPECT_FALSE(Shown("Result"));
    EXPECT_EQ(Throw().Rolls().GameRound(), 0);
    EXPECT_EQ(Screen().Game().Record().CurrentScore, 0);
    EXPECT_EQ(Text("1-1"), "");
    EXPECT_EQ(Text("Total1"), "");
    EXPECT_EQ(Read("/GameCnt.txt"), "2");
    EXPECT_EQ(Read("/TotScore.txt"), std::to_string(score));
    EXPECT_EQ(Read("/RecentScores.txt"), std::to_string(score) + "\n");
    // The history has the game once, ball by ball as the sheet showed it.
    const rules::History history = rules::ParseHistory(Read("/History.jsonl"));
    ASSERT_EQ(history.games.size(), 1u);
    EXPECT_EQ(history.damaged, 0);
    EXPECT_EQ(history.games[0].mode, "SinglePlay");
    EXPECT_EQ(history.games[0].date, "2000-01-01");
    EXPECT_EQ(history.games[0].score, score);
    EXPECT_EQ(history.games[0].rolls, rules::RollsFromMarks(sheet));
    for (const auto& leave : history.games[0].leaves)
        EXPECT_TRUE(leave) << "every frame's leave is known";
    Tap();
    EXPECT_EQ(Throw().FireCnt, 1);
}

// Started over while a roll's comment is up, the new game shows no comment: the next roll's own
// is the only one on screen.
TEST_F(SinglePlayTest, StartingOverDuringARollsCommentTakesTheCommentAway) {
    const std::vector<std::string> comments = {"StrikeMsg", "SpareMsg", "AlmostMsg",
                                               "OkayMsg",   "PoorMsg",  "BadMsg"};
    auto shownComments = [&] {
        std::vector<std::string> shown;
        for (const std::string& c : comments)
            if (Shown(c)) shown.push_back(c);
        return shown;
    };
    Returning();
    Open();
    Throw().Spin = 0.5f;
    Tap();
    Throw().Direction = 0.0f;  // a gutter ball
    Tap();
    Throw().Power = 0.5f;
    Tap();
    G().Seconds(6.5f);
    ASSERT_EQ(shownComments(), std::vector<std::string>{"BadMsg"});
    G().Press("Leave");
    G().Press("CancelYes");
    G().Press("StartOverYes");
    EXPECT_TRUE(shownComments().empty()) << "the new game starts without the old comment";
    // The new game's first roll goes into the rack: its comment is not the gutter ball's.
    Throw().Spin = 0.5f;
    Tap();
    Throw().Direction = 0.5f;
    Tap();
    Throw().Power = 0.8f;
    Tap();
    G().Seconds(6.5f);
    const std::vector<std::string> shown = shownComments();
    ASSERT_EQ(shown.size(), 1u) << "only this roll's comment";
    EXPECT_NE(shown[0], "BadMsg");
}

TEST_F(SinglePlayTest, LeavingMidFrameAndContinuingKeepsThePinsAndTheScore) {
    Returning();
    Open();
    Aim(0.5f, kSevenPins, 0.5f);
    ASSERT_EQ(Throw().Rolls().GameRound(), 1) << "the aim should leave pins standing";
    const int first = Screen().Game().Record().CurrentScore;
    const std::string firstText = std::to_string(first);
    ASSERT_GT(first, 0);
    G().Press("Leave");
    ASSERT_TRUE(Shown("Cancel"));
    G().Touch(100, 1000);  // on the lane beside the panel
    EXPECT_EQ(Throw().FireCnt, 0) << "no throw under the leave panel";
    G().Press("CancelNo");
    ASSERT_EQ(G().Game().ScreenName(), "MainMenu");
    EXPECT_EQ(Read("/Initial.txt"), "1");
    EXPECT_EQ(Read("/GameRound.txt"), "1");
    EXPECT_EQ(Read("/FallCntBefore.txt"), firstText);

    Open();
    ASSERT_TRUE(Shown("Continue"));
    Tap();
    EXPECT_EQ(Throw().FireCnt, 0) << "the prompt takes no throw";
    // The game offered is the one continued: its rack was read with it when the screen opened,
    // and is not read again (a rack written under the prompt does not come back).
    for (int k = 0; k < 10; ++k)
        Write("/Pin" + std::to_string(k) + ".txt", "1");
    G().Press("ContinueYesBtn");
    EXPECT_FALSE(Shown("Continue"));
    G().Frames(2);
    EXPECT_EQ(Throw().Rolls().GameRound(), 1);
    EXPECT_EQ(Text("Score"), firstText);
    EXPECT_EQ(Text("1-1"), firstText);
    EXPECT_EQ(StandingPins(Screen(), G().Game().Physics()), 10 - first);
    EXPECT_EQ(Throw().Rolls().FallCntBefore(), first);

    Aim(0.5f, 0.5f, 0.5f);
    ASSERT_EQ(Throw().Rolls().GameRound(), 2);
    const int second = Screen().Game().Record().CurrentScore - first;
    EXPECT_GE(second, 0);
    EXPECT_LE(second, 10 - first);
    EXPECT_EQ(Text("1-2"), second == 10 - first ? "/" : std::to_string(second));
    EXPECT_EQ(StandingPins(Screen(), G().Game().Physics()), 10) << "a fresh rack for frame 2";
}

// The leave of a roll before the leave panel comes back with the game and goes into its history.
TEST_F(SinglePlayTest, AContinuedGameKeepsItsLeavesForTheHistory) {
    Returning();
    Open();
    Aim(0.5f, kSevenPins, 0.5f);
    ASSERT_EQ(Throw().Rolls().GameRound(), 1);
    const rules::Leave first = Screen().Game().Standing;
    G().Press("Leave");
    G().Press("CancelNo");
    Open();
    G().Press("ContinueYesBtn");
    for (int rolls = 0; !Shown("Result") && rolls < 25; ++rolls)
        Aim(0.5f, kSevenPins, 0.5f);
    ASSERT_TRUE(Shown("Result"));
    const rules::ScoreMarks sheet = Screen().Board().Marks();
    G().Press("ResultNo");
    const rules::History history = rules::ParseHistory(Read("/History.jsonl"));
    ASSERT_EQ(history.games.size(), 1u);
    EXPECT_EQ(history.games[0].leaves[0], first);
    EXPECT_EQ(history.games[0].rolls, rules::RollsFromMarks(sheet));
}

TEST_F(SinglePlayTest, StartingOverAfterAContinueIsANewGameAndClosesThePanel) {
    Returning();
    Open();
    Aim(0.5f, kSevenPins, 0.5f);
    G().Press("Leave");
    G().Press("CancelNo");
    Open();
    G().Press("ContinueYesBtn");
    G().Frames(2);
    G().Press("Leave");
    G().Press("CancelYes");
    G().Press("StartOverYes");
    EXPECT_FALSE(Shown("Cancel"));
    EXPECT_FALSE(Throw().CancelChk);
    EXPECT_FALSE(Screen().ContinueChk);
    EXPECT_EQ(Throw().Rolls().GameRound(), 0);
    EXPECT_EQ(StandingPins(Screen(), G().Game().Physics()), 10);
    // The first count of the new game is its own pins, not those of the continued rack.
    Aim(0.5f, kSevenPins, 0.5f);
    ASSERT_EQ(Throw().Rolls().GameRound(), 1);
    const int down = 10 - StandingPins(Screen(), G().Game().Physics());
    EXPECT_GT(down, 0);
    EXPECT_EQ(Screen().Game().Record().CurrentScore, down);
    EXPECT_EQ(Text("1-1"), std::to_string(down));
}

TEST_F(SinglePlayTest, AGameLeftBeforeItsFirstRollEndedIsNotOffered) {
    Returning();
    Write("/Initial.txt", "1");
    Write("/Initial2.txt", "0");
    Write("/Initial3.txt", "0");
    Write("/GameRound.txt", "0");
    Open();
    EXPECT_FALSE(Shown("Continue"));
    EXPECT_TRUE(Throw().StartChk);
}

TEST_F(SinglePlayTest, ANewGameInsteadOfTheSavedOneKeepsTheSavedFilesTillTheNextLeave) {
    Write("/Initial.txt", "1");
    Write("/Initial2.txt", "0");
    Write("/Initial3.txt", "0");
    Write("/GameRound.txt", "4");
    Write("/CurrentScore.txt", "18");
    Write("/Score0.txt", "9");
    Write("/Score1.txt", "0");
    Write("/Score2.txt", "9");
    Write("/Score3.txt", "0");
    Open();
    ASSERT_TRUE(Shown("Continue"));
    G().Press("ContinueNoBtn");
    EXPECT_FALSE(Shown("Continue"));
    EXPECT_EQ(Throw().Rolls().GameRound(), 0);
    EXPECT_EQ(Text("Score"), "0");
    EXPECT_EQ(Text("1-1"), "");
    EXPECT_EQ(Read("/GameRound.txt"), "4");
    Tap();
    EXPECT_EQ(Throw().FireCnt, 1);
}

TEST_F(SinglePlayTest, AContinuedGameShowsItsSheetAndFrameTotals) {
    Write("/Initial.txt", "1");
    Write("/Initial2.txt", "0");
    Write("/Initial3.txt", "0");
    Write("/GameRound.txt", "4");
    Write("/CurrentScore.txt", "30");
    Write("/Strike.txt", "1");
    Write("/Spare.txt", "1");
    // A strike, then 6 and 4 for a spare: frame 1 is 20, frame 2 waits for its bonus ball.
    Write("/Score0.txt", "X");
    Write("/Score1.txt", "5");  // an older game's mark under the strike: not this game's
    Write("/Score2.txt", "6");
    Write("/Score3.txt", "/");
    Write("/SpareBefore.txt", "1");
    Open();
    G().Press("ContinueYesBtn");
    G().Frames(1);
    EXPECT_EQ(Text("1-1"), "X");
    EXPECT_EQ(Text("1-2"), "");
    EXPECT_EQ(Text("2-2"), "/");
    EXPECT_EQ(Text("Total1"), "20");
    EXPECT_EQ(Text("Total2"), "");
    EXPECT_EQ(Text("BoardScore"), "30");
    EXPECT_EQ(Text("Frame"), "Frame 3");
}

// A first ball that left a split shows its count in a ring: after the roll, and again when the
// game is continued, from the sheet's leaves file; a folder without one marks nothing.
TEST_F(SinglePlayTest, ASplitLeftByAFirstBallIsRingedOnTheSheet) {
    Returning();
    Open();
    // A ball square on the head pin: on today's lane it splits the rack.
    Aim(0.5f, 0.5f, 0.8f);
    ASSERT_TRUE(rules::IsSplit(Screen().Game().Standing))
        << rules::LeaveName(Screen().Game().Standing);
    EXPECT_TRUE(Shown("Split1-1"));
    Aim(0.5f, 0.5f, 0.5f);
    EXPECT_TRUE(Shown("Split1-1")) << "the second ball leaves the first one's ring";
    EXPECT_FALSE(Shown("Split2-1"));

    struct Case {
        const char* name;
        std::optional<std::string> leaves;  // the file's first and third lines
        bool ring1, ring2;
    };
    const Case cases[] = {
        {"7-10 made, then 6-10", "0000001001\n\n0000010001\n", true, false},
        {"5-6 behind the 3, then the 4-6", "0000110000\n\n0001010000\n", true, true},
        {"a leave that does not fit the count of 8", "0000000001\n\n0000010001\n", false, false},
        {"a folder of an older version", std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("/Initial.txt", "1");
        Write("/Initial2.txt", "0");
        Write("/Initial3.txt", "0");
        Write("/GameRound.txt", "4");
        Write("/CurrentScore.txt", "27");
        Write("/Spare.txt", "1");
        // 8 and a spare, then 8 and 1.
        Write("/Score0.txt", "8");
        Write("/Score1.txt", "/");
        Write("/Score2.txt", "8");
        Write("/Score3.txt", "1");
        std::filesystem::remove(Data() / "Leaves.txt");
        if (c.leaves) Write("/Leaves.txt", *c.leaves);
        Open();
        G().Press("ContinueYesBtn");
        G().Frames(1);
        ASSERT_EQ(Text("2-2"), "1");
        EXPECT_EQ(Shown("Split1-1"), c.ring1);
        EXPECT_EQ(Shown("Split2-1"), c.ring2);
        EXPECT_FALSE(Shown("Split3-1"));
        G().Press("ShowBoard");
        EXPECT_EQ(Ui().GetColor(Tag("Split1-1")), ScoreBoard::kTextOpen)
            << "it opens with the board";
    }
}

TEST_F(SinglePlayTest, TheBackKeyLeavesBeforeTheGameAndOpensTheLeavePanelOnlyWhileAiming) {
    // The tutorial: back to the menu, nothing saved.
    Open();
    G().Back();
    EXPECT_EQ(G().Game().ScreenName(), "MainMenu");
    EXPECT_FALSE(Has("/Initial.txt"));
    EXPECT_EQ(G().Game().Context().InitialCheck, 0);

    Returning();
    Open();
    G().Press("ShowBoard");
    G().Back();
    EXPECT_FALSE(Shown("Cancel")) << "not while the board is open";
    Tap();
    Tap();
    Tap();
    Tap();
    ASSERT_EQ(Throw().FireCnt, 3);
    G().Back();
    EXPECT_FALSE(Shown("Cancel")) << "not while the ball rolls";
    G().Seconds(8.3f);
    G().Back();
    EXPECT_TRUE(Shown("Cancel"));
    EXPECT_EQ(G().Game().ScreenName(), "SinglePlay");
    G().Press("ReturnClk");
    EXPECT_FALSE(Shown("Cancel"));
    Tap();
    EXPECT_EQ(Throw().FireCnt, 1);
}

TEST_F(SinglePlayTest, TheBackKeyOnTheContinuePromptKeepsTheSavedGame) {
    Write("/Initial.txt", "1");
    Write("/Initial2.txt", "0");
    Write("/Initial3.txt", "0");
    Write("/GameRound.txt", "2");
    Write("/CurrentScore.txt", "9");
    Write("/Score0.txt", "9");
    Write("/Score1.txt", "0");
    Open();
    ASSERT_TRUE(Shown("Continue"));
    // The leave button under the prompt opens no leave panel that could save over the game.
    G().Press("Leave");
    EXPECT_FALSE(Shown("Cancel"));
    G().Back();
    EXPECT_EQ(G().Game().ScreenName(), "MainMenu");
    EXPECT_EQ(Read("/GameRound.txt"), "2");
    EXPECT_EQ(Read("/Initial.txt"), "1");
}

// A saved game whose files cannot be read is told on the prompt, as the matches tell theirs,
// and kept as it is until the player starts a new game.
TEST_F(SinglePlayTest, DamagedOrUnreachableSavedFilesNeverCrashAndAreNotOffered) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> files;
        bool offered;
    };
    const std::vector<Case> cases = {
        {"a line feed after each value",
         {{"/GameRound.txt", "2\n"},
          {"/CurrentScore.txt", "9\n"},
          {"/Score0.txt", "9"},
          {"/Score1.txt", "0"}},
         true},
        {"empty round", {{"/GameRound.txt", ""}}, false},
        {"garbage round", {{"/GameRound.txt", "twelve"}}, false},
        {"round past the game", {{"/GameRound.txt", "23"}}, false},
        {"score past 300", {{"/GameRound.txt", "2"}, {"/CurrentScore.txt", "999"}}, false},
        {"three restarts used", {{"/GameRound.txt", "2"}, {"/BackCnt.txt", "3"}}, false},
        {"pins disagreeing with the first roll",
         {{"/GameRound.txt", "1"}, {"/FallCntBefore.txt", "4"}, {"/CurrentScore.txt", "4"}},
         false},
        {"garbage everywhere",
         {{"/GameRound.txt", "\xff\xfe"},
          {"/BackCnt.txt", "-9"},
          {"/Score0.txt", "XX"},
          {"/Pin3.txt", "maybe"},
          {"/GameCnt.txt", "0"},
          {"/AvScore.txt", "-40"}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("/Initial.txt", "1");
        Write("/Initial2.txt", "0");
        Write("/Initial3.txt", "0");
        for (const char* name : {"/GameRound.txt", "/CurrentScore.txt", "/BackCnt.txt",
                                 "/FallCntBefore.txt", "/GameCnt.txt", "/AvScore.txt"})
            Write(name, name == std::string("/GameCnt.txt") ? "1" : "0");
        for (int k = 0; k < 10; ++k)
            Write("/Pin" + std::to_string(k) + ".txt", "1");
        for (const auto& [name, text] : c.files)
            Write(name, text);
        Open();
        EXPECT_TRUE(Shown("Continue"));
        const host::Element title = Ui().FindByName("ContinueTitle");
        EXPECT_EQ(Ui().Text(title) == screens::kSavedGameUnread, !c.offered) << Ui().Text(title);
        EXPECT_EQ(Ui().IsShown(Ui().FindByName("ContinueYes")), c.offered);
        const std::string round = Read("/GameRound.txt");
        if (c.offered) {
            G().Press("ContinueYesBtn");
        } else {
            Screen().ContinueYesBtn();
            EXPECT_FALSE(Throw().StartChk) << "nothing to continue";
            EXPECT_EQ(Read("/GameRound.txt"), round) << "kept as it was";
            G().Press("ContinueNoBtn");
        }
        EXPECT_GE(Throw().Level, 0.6f);
        Aim(0.5f, kSevenPins, 0.5f);
        EXPECT_EQ(G().Game().ScreenName(), "SinglePlay");
        EXPECT_GE(Screen().Game().Record().CurrentScore, 0);
    }
}

TEST_F(SinglePlayTest, TheDifficultyFollowsTheLifetimeAverage) {
    struct Case {
        int average;
        float level;
        const char* stars;
    };
    for (const Case c :
         {Case{0, 0.6f, "\u2605"}, Case{100, 0.6f, "\u2605"}, Case{101, 0.9f, "\u2605\u2605"},
          Case{200, 1.2f, "\u2605\u2605\u2605"}, Case{250, 1.5f, "\u2605\u2605\u2605\u2605"},
          Case{300, 1.8f, "\u2605\u2605\u2605\u2605\u2605"}}) {
        SCOPED_TRACE(c.average);
        Returning();
        Write("/AvScore.txt", std::to_string(c.average));
        Open();
        EXPECT_EQ(Throw().Level, c.level);
        EXPECT_EQ(Text("Star"), c.stars);
    }
    // Above 300 the table has no row: the screen keeps its starting speed.
    Write("/AvScore.txt", "301");
    Open();
    EXPECT_EQ(Throw().Level, 1.0f);
}

}  // namespace
}  // namespace vellary::modes
