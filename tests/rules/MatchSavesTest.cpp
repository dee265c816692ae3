#include "rules/MatchSaves.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "RecordingFiles.h"

namespace vellary::rules {
namespace {

using Writes = std::vector<std::pair<std::string, std::string>>;

std::vector<std::string> Indexed(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int k = 0; k < count; ++k)
        names.push_back(prefix + std::to_string(k) + ".txt");
    return names;
}

struct MatchSaves : testing::Test {
    testing_files::RecordingFiles files;
    SavedState state{files, ""};

    // A match left during player 2's second roll of frame 3: player 1 has X, 3 1, 6 /;
    // player 2 5 /, 4 0 and 3.
    static ScoreSheet Bowled(const std::vector<int>& balls) {
        ScoreSheet sheet;
        for (int pins : balls)
            sheet.Bowl(sheet.NextRound(), pins);
        return sheet;
    }
    static std::vector<ScoreSheet> MidwaySheets() {
        return {Bowled({10, 3, 1, 6, 4}), Bowled({5, 5, 4, 0, 3})};
    }
    // The sheets' cells into the set's files, as the rolls wrote them.
    void WriteSheets(const MatchFiles& set, const std::vector<ScoreSheet>& sheets) {
        for (std::size_t p = 0; p < sheets.size(); ++p) {
            const ScoreMarks marks = sheets[p].Marks();
            for (int k = 0; k < 21; ++k)
                files.files[set.players[p].Cell(k).name] = marks[k];
        }
    }
    SavedMatch Midway() const {
        SavedMatch m;
        m.BackCnt = 1;
        m.GameRound = 5;
        m.FallCntBefore = 3;
        m.record.Players[0] = MidwaySheets()[0].Score();
        m.record.Players[1] = MidwaySheets()[1].Score();
        m.record.PlayOrder = true;
        m.Level = 4;
        return m;
    }
    void PinsDown(const MatchFiles& set, int down) {
        for (int k = 0; k < 10; ++k)
            files.files[set.Pin(k).name] = k < down ? "0" : "1";
    }
};

// Screen start on an empty folder: the 42 cells empty and the value files "0" ("/D_Level.txt"
// "1"); the "Initial" files and the pin files are not made.
TEST_F(MatchSaves, ScreenStartCreatesTheSetButNotTheInitialOrPinFiles) {
    EXPECT_FALSE(OpenMatchFiles(state, AIPlayFiles()));
    EXPECT_FALSE(OpenMatchFiles(state, DualPlayFiles()));
    for (const std::string& cell : Indexed("/A1_Score", 21))
        EXPECT_EQ(files.files.at(cell), "");
    for (const std::string& cell : Indexed("/D2_Score", 21))
        EXPECT_EQ(files.files.at(cell), "");
    for (const char* name : {"/A_BackCnt.txt", "/A_GameRound.txt", "/A_StrikeBefore2_2.txt",
                             "/A_PlayOrder.txt", "/D_CurrentScore2.txt", "/D_SpareBefore1.txt"})
        EXPECT_EQ(files.files.at(name), "0") << name;
    EXPECT_EQ(files.files.at("/D_Level.txt"), "1");
    EXPECT_EQ(files.files.count("/A_Level.txt"), 0u);
    for (const char* name : {"/A_Initial.txt", "/A_Initial2.txt", "/D_Initial3.txt", "/A_Pin0.txt",
                             "/D_Pin9.txt", "/A_YouWinPath.txt"})
        EXPECT_EQ(files.files.count(name), 0u) << name;
    // The next opening reads the restart count it saved.
    files.files["/A_BackCnt.txt"] = "1";
    EXPECT_EQ(OpenMatchFiles(state, AIPlayFiles()), 1);
}

// The leave during a match writes the set in its order, the level only on the two-player
// screen, and the pins only when the next roll opens a frame.
TEST_F(MatchSaves, LeavingDuringAMatchWritesTheSetInOrder) {
    const SavedMatch m = Midway();
    ASSERT_TRUE(SaveMatchInProgress(state, DualPlayFiles(), m));
    const Writes expected = {{"/D_Initial.txt", "1"},         {"/D_Initial2.txt", "0"},
                             {"/D_Initial3.txt", "0"},        {"/D_BackCnt.txt", "1"},
                             {"/D_GameRound.txt", "5"},       {"/D_FallCntBefore.txt", "3"},
                             {"/D_CurrentScore1.txt", "28"},  {"/D_CurrentScore2.txt", "21"},
                             {"/D_Strike1.txt", "1"},         {"/D_Strike2.txt", "0"},
                             {"/D_Spare1.txt", "1"},          {"/D_Spare2.txt", "1"},
                             {"/D_Level.txt", "4"},           {"/D_StrikeBefore1.txt", "0"},
                             {"/D_StrikeBefore1_2.txt", "0"}, {"/D_StrikeBefore2.txt", "0"},
                             {"/D_StrikeBefore2_2.txt", "0"}, {"/D_SpareBefore1.txt", "1"},
                             {"/D_SpareBefore2.txt", "0"},    {"/D_PlayOrder.txt", "1"}};
    EXPECT_EQ(files.ValueWrites(), expected);

    files.writes.clear();
    SavedMatch even = m;
    even.GameRound = 4;
    even.FallCntBefore = 0;
    ASSERT_TRUE(SaveMatchInProgress(state, AIPlayFiles(), even));
    ASSERT_EQ(files.ValueWrites().size(), 19u + 10u) << "no level file against the computer";
    EXPECT_EQ(files.ValueWrites()[12].first, "/A_StrikeBefore1.txt");
    EXPECT_EQ(files.ValueWrites()[19], (std::pair<std::string, std::string>{"/A_Pin0.txt", "1"}));
}

// What a leave saves reads back the same; the match is offered again.
TEST_F(MatchSaves, ASavedMatchReadsBackAndIsOffered) {
    const MatchFiles& set = DualPlayFiles();
    OpenMatchFiles(state, set);
    const SavedMatch m = Midway();
    SaveMatchInProgress(state, set, m);
    WriteSheets(set, MidwaySheets());
    PinsDown(set, 3);
    const SavedMatch back = ReadSavedMatch(state, set);
    EXPECT_EQ(back.GameRound, 5);
    EXPECT_EQ(back.FallCntBefore, 3);
    EXPECT_EQ(back.BackCnt, 1);
    EXPECT_EQ(back.Level, 4);
    EXPECT_EQ(back.record.Players[0].CurrentScore, 28);
    EXPECT_TRUE(back.record.Players[0].SpareBefore);
    EXPECT_EQ(back.record.Players[1].Spare, 1);
    EXPECT_TRUE(back.record.PlayOrder);
    EXPECT_TRUE(MatchOffered(state, set));
}

// The continue test, case by case, on a saved match that is otherwise offered: nothing saved,
// a match to continue, or a saved match that cannot be read (a file damaged, missing or edited
// beyond what play reaches), which the screen refuses without touching it.
TEST_F(MatchSaves, TheContinueTest) {
    using enum SavedMatchOffer;
    struct Case {
        const char* name;
        std::map<std::string, std::string> change;
        SavedMatchOffer offer;
    };
    const std::vector<Case> cases = {
        {"as saved", {}, Offered},
        {"no Initial", {{"/A_Initial.txt", ""}}, None},
        {"Initial 0", {{"/A_Initial.txt", "0"}}, None},
        {"player 1's first roll",
         {{"/A_GameRound.txt", "0"}, {"/A_PlayOrder.txt", "0"}, {"/A_FallCntBefore.txt", "0"}},
         None},
        // Player 1's strike in frame 1, then player 2's turn to open it.
        {"player 2's first roll",
         {{"/A_GameRound.txt", "0"},
          {"/A_FallCntBefore.txt", "0"},
          {"/A1_Score2.txt", ""},
          {"/A_CurrentScore1.txt", "10"},
          {"/A_Spare1.txt", "0"},
          {"/A_SpareBefore1.txt", "0"},
          {"/A_StrikeBefore1.txt", "1"},
          {"/A2_Score0.txt", ""},
          {"/A_CurrentScore2.txt", "0"},
          {"/A_Spare2.txt", "0"}},
         Offered},
        // The sheets are the match's score: cells that score otherwise are no match to continue.
        {"a sheet that scores otherwise", {{"/A1_Score2.txt", "4"}}, Damaged},
        {"a sheet one ball short", {{"/A2_Score4.txt", ""}}, Damaged},
        {"no second marker", {{"/A_Initial3.txt", ""}}, None},
        {"a score beyond 300", {{"/A_CurrentScore1.txt", "999"}}, Damaged},
        {"a restart count of 5", {{"/A_BackCnt.txt", "5"}}, Damaged},
        {"pins that disagree", {{"/A_Pin0.txt", "1"}}, Damaged},
        {"a negative strike count", {{"/A_Strike1.txt", "-5"}}, Damaged},
        {"damaged index", {{"/A_GameRound.txt", "x"}, {"/A_FallCntBefore.txt", "0"}}, Damaged},
        {"damaged Initial", {{"/A_Initial.txt", "yes"}}, Damaged},
        {"damaged flag", {{"/A_SpareBefore2.txt", ""}}, Damaged},
    };
    const MatchFiles& set = AIPlayFiles();
    for (const Case& c : cases) {
        files.files.clear();
        OpenMatchFiles(state, set);
        SaveMatchInProgress(state, set, Midway());
        WriteSheets(set, MidwaySheets());
        PinsDown(set, 3);
        for (const auto& [name, text] : c.change) {
            if (text.empty() && name.find("Initial") != std::string::npos)
                files.files.erase(name);
            else
                files.files[name] = text;
        }
        EXPECT_EQ(ReadMatchOffer(state, set), c.offer) << c.name;
        EXPECT_EQ(MatchOffered(state, set), c.offer == Offered) << c.name;
    }
    // The two-player screen's level must be one the picker gives.
    files.files.clear();
    SaveMatchInProgress(state, DualPlayFiles(), Midway());
    PinsDown(DualPlayFiles(), 3);
    files.files["/D_Level.txt"] = "9";
    EXPECT_FALSE(MatchOffered(state, DualPlayFiles()));
}

// After the result the set goes back to "0" and the pins to standing; the level is kept.
TEST_F(MatchSaves, LeavingAfterTheResultClearsTheSet) {
    files.files["/D_Level.txt"] = "3";
    ASSERT_TRUE(SaveFinishedMatch(state, DualPlayFiles()));
    ASSERT_EQ(files.ValueWrites().size(), 29u);
    EXPECT_EQ(files.ValueWrites().front(),
              (std::pair<std::string, std::string>{"/D_Initial.txt", "0"}));
    EXPECT_EQ(files.ValueWrites()[18],
              (std::pair<std::string, std::string>{"/D_PlayOrder.txt", "0"}));
    EXPECT_EQ(files.ValueWrites().back(),
              (std::pair<std::string, std::string>{"/D_Pin9.txt", "1"}));
    EXPECT_EQ(files.files.at("/D_Level.txt"), "3");
}

// A new match empties both sheets on disk; a restore reads every cell of both.
TEST_F(MatchSaves, ANewMatchEmptiesTheSheetsAndARestoreReadsThemWhole) {
    const MatchFiles& set = AIPlayFiles();
    files.files["/A1_Score20.txt"] = "X";
    files.files["/A2_Score3.txt"] = "7";
    ASSERT_TRUE(EmptyMatchSheets(state, set));
    MatchSheets sheets = ReadMatchSheets(state, set);
    for (int k = 0; k < 21; ++k) {
        EXPECT_EQ(sheets.sheets[0][k], "") << k;
        EXPECT_EQ(sheets.sheets[1][k], "") << k;
    }
    files.files["/A1_Score4.txt"] = "6";
    files.files["/A1_Score5.txt"] = "/";
    files.files["/A2_Score4.txt"] = "X";
    sheets = ReadMatchSheets(state, set);
    EXPECT_EQ(sheets.sheets[0][5], "/") << "player 1's frame shows while player 2 plays it";
    EXPECT_EQ(sheets.sheets[1][4], "X");
}

// The wins against the computer: one more for the winner, none for a draw; both files are
// made when missing.
TEST_F(MatchSaves, WinCounts) {
    EXPECT_EQ(CountFinishedMatch(state, 180, 150).YouWin, 1);
    EXPECT_EQ(files.files.at("/A_AIWinPath.txt"), "0");
    EXPECT_EQ(CountFinishedMatch(state, 100, 150).AIWin, 1);
    const WinCounts draw = CountFinishedMatch(state, 150, 150);
    EXPECT_EQ(draw.YouWin, 1);
    EXPECT_EQ(draw.AIWin, 1);
    EXPECT_EQ(files.files.at("/A_YouWinPath.txt"), "1");
    EXPECT_EQ(files.files.at("/A_AIWinPath.txt"), "1");
    files.files["/A_YouWinPath.txt"] = "2147483647";
    EXPECT_EQ(CountFinishedMatch(state, 2, 1).YouWin, 2147483647) << "the count never wraps";
}

}  // namespace
}  // namespace vellary::rules

namespace vellary::rules {
namespace {

// A set of more players names each player's files by number and keeps whose turn it is as the
// player's number; a match left on the third player's turn comes back on it, offered.
TEST(MatchFilesFor, MorePlayersSaveAndReadBackByNumber) {
    testing_files::RecordingFiles files;
    SavedState state{files, ""};
    const MatchFiles set = MatchFilesFor("Q", 3, "/Q_Pin", false);
    ASSERT_EQ(set.players.size(), 3u);
    EXPECT_EQ(set.players[2].CurrentScore.name, "/Q_CurrentScore3.txt");
    EXPECT_EQ(set.players[2].StrikeBefore_2.name, "/Q_StrikeBefore3_2.txt");
    EXPECT_EQ(set.players[2].Cell(20).name, "/Q3_Score20.txt");
    EXPECT_EQ(set.FinishedOrder().size(), 7u + 6u * 3u);

    SavedMatch m;
    m.GameRound = 6;
    m.record.Players.resize(3);
    ScoreSheet third;
    for (int pins : {10, 3, 1, 6, 4})
        third.Bowl(third.NextRound(), pins);
    m.record.Players[2] = third.Score();
    m.record.PlayOrder = 2;
    ASSERT_TRUE(SaveMatchInProgress(state, set, m));
    for (int k = 0; k < 21; ++k)
        files.files[set.players[2].Cell(k).name] = third.Marks()[k];
    EXPECT_EQ(files.files["/Q_PlayOrder.txt"], "2");
    SavedMatch back;
    ASSERT_EQ(ReadMatchOffer(state, set, back), SavedMatchOffer::Offered);
    EXPECT_EQ(back.record.PlayOrder, 2);
    ASSERT_EQ(back.record.Players.size(), 3u);
    EXPECT_EQ(back.record.Players[2].CurrentScore, 28);
    EXPECT_TRUE(back.record.Players[2].SpareBefore);
}

}  // namespace
}  // namespace vellary::rules
