// The records screen, headless: a fresh install (defaults shown, no file created), the records
// and the star grade as the files give them, the reset panel and the reset, the recent-games
// chart from a damaged, a full and a reset history, and the back key.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "../rules/HistoryFixture.h"
#include "HeadlessGame.h"
#include "menus/MyRecord.h"
#include "rules/RecentScores.h"
#include "rules/SavedState.h"
#include "rules/Statistics.h"
#include "screens/InitialCheck.h"

namespace vellary::menus {
namespace {

namespace fs = std::filesystem;

// Starts a headless game on the records screen over a temporary data folder, then compares the
// texts, colours and bar heights on screen, and the files left in the folder, with expected
// values. A test calls Open before any other helper, because they all go through the game that
// Open creates. The folder lasts for the whole test and Open does not empty it, so a later Open
// overwrites the files it is given and still finds the rest. Most elements are looked up by tag,
// buttons also by the name of their handler.
struct MyRecordFixture : ::testing::Test {
    // Writes the files (bare names, as "AvScore.txt") into the data folder, then opens the
    // records screen on them.
    void Open(const std::map<std::string, std::string>& files = {}) {
        app::GameOptions options;
        options.firstScreen = "MyRecord";
        options.dataDirectory = dir / "data";
        fs::create_directories(options.dataDirectory);
        // Each temporary stream closes at the end of its statement, so every file is complete
        // before the game starts and reads it. Binary mode keeps line ends as the test wrote them,
        // and opening truncates a file left by an earlier Open.
        for (const auto& [name, text] : files)
            std::ofstream(options.dataDirectory + "/" + name, std::ios::binary) << text;
        // On a repeated Open the new game is built before the assignment destroys the old one, so
        // both exist for a moment on the same folder. The options are moved from here and must not
        // be read afterwards.
        play = std::make_unique<testsupport::HeadlessGame>(std::move(options));
        // A failed assertion returns from Open only; the calling test carries on with its next
        // statement.
        ASSERT_TRUE(play->Started()) << play->Game().LastError();
        play->Frames(1);
    }
    host::UiTree& Ui() { return play->Game().Ui(); }
    std::string Text(const std::string& tag) { return Ui().Text(Ui().FindByTag(tag)); }
    bool Shown(const std::string& tag) { return Ui().IsShown(Ui().FindByTag(tag)); }
    // The element is dereferenced without a check, so the tag must exist on the screen.
    float Height(const std::string& tag) { return Ui().Get(Ui().FindByTag(tag))->size.y; }
    std::vector<std::string> DataFiles() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(play->DataDirectory()))
            names.push_back(e.path().filename().string());
        // Directory iteration has no guaranteed order, so the names are sorted to make the result
        // repeatable.
        std::sort(names.begin(), names.end());
        return names;
    }
    // A file that cannot be opened gives an empty string, the same as an empty file; a test that
    // has to tell the two apart needs DataFiles.
    std::string File(const std::string& name) {
        std::ifstream in(play->DataDirectory() + "/" + name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The bars shown, left to right, as the scores their heights stand for.
    std::vector<int> Bars() {
        std::vector<int> scores;
        // Bars are tagged from Bar1 without gaps, so the first hidden one ends the list. A hidden
        // bar in the middle would cut off every game after it.
        for (int i = 1; i <= rules::kRecentGames; ++i) {
            const std::string tag = "Bar" + std::to_string(i);
            if (!Shown(tag)) break;
            // Reverses the chart's scale: a bar half of kChartHeight tall reads as half of
            // kChartTop. Rounding matters because the float result can land just below the whole
            // score, and the cast alone would then lose a point.
            scores.push_back(static_cast<int>(
                std::lround(Height(tag) / MyRecord::kChartHeight * MyRecord::kChartTop)));
        }
        return scores;
    }

    // Declared before play, so it is destroyed after it: the game is gone before the folder object
    // that it works in.
    testsupport::TempDir dir{"records"};
    std::unique_ptr<testsupport::HeadlessGame> play;
};

TEST_F(MyRecordFixture, FreshInstallShowsDefaultsAndCreatesNothing) {
    Open();
    // An average of 0 still earns one star; the blank grade belongs to averages above 300.
    EXPECT_EQ(Text("GradeNum"), "★");
    EXPECT_EQ(Text("StrikeNum"), "0");
    EXPECT_EQ(Text("SpareNum"), "0");
    EXPECT_EQ(Text("GameNum"), "0");
    EXPECT_EQ(Text("BestNum"), "0");
    EXPECT_EQ(Text("AverageNum"), "0");
    EXPECT_EQ(Text("YouVsAI"), "0 : 0");
    EXPECT_FALSE(Shown("ResetRecord"));
    EXPECT_TRUE(Shown("ChartEmpty"));
    EXPECT_FALSE(Shown("Bar1"));
    EXPECT_FALSE(Shown("BarAverage"));
    // Ten more frames give a write made after the opening frame the chance to show up before the
    // folder is checked.
    play->Frames(10);
    EXPECT_TRUE(DataFiles().empty());
}

TEST_F(MyRecordFixture, ShowsTheRecordsTheFilesHold) {
    Open({{"AvScore.txt", "187"},
          {"GameCnt.txt", "13"},
          {"TotScore.txt", "2431"},
          {"BestScore.txt", "245"},
          {"TotStrike.txt", "40"},
          {"TotSpare.txt", "52"},
          {"A_YouWinPath.txt", "3"},
          {"A_AIWinPath.txt", "5"}});
    // The saved 187 lies in the 151 to 200 band, which gives three stars. The average on the tile,
    // 203, would give four, so the values tell the two sources apart.
    EXPECT_EQ(Text("GradeNum"), "★★★") << "the grade follows the saved average";
    EXPECT_EQ(Text("GameNum"), "12") << "the count file holds the games plus one";
    EXPECT_EQ(Text("BestNum"), "245");
    // 2431 / 12 is 202.58, shown rounded as 203. Dividing by the 13 in the count file would give
    // exactly 187, the saved average.
    EXPECT_EQ(Text("AverageNum"), "203") << "2431 over the 12 games played";
    EXPECT_EQ(Text("StrikeNum"), "40");
    EXPECT_EQ(Text("SpareNum"), "52");
    EXPECT_EQ(Text("YouVsAI"), "3 : 5");
}

TEST_F(MyRecordFixture, StarsFollowTheAverage) {
    // Each limit is tested from both sides: 100 and 101, 150 and 151, and so on up to 300, the
    // highest possible score. 301 lies outside every band and shows no star at all.
    const std::vector<std::pair<int, std::string>> table = {
        {0, "★"},      {100, "★"},    {101, "★★"},    {150, "★★"},    {151, "★★★"}, {200, "★★★"},
        {201, "★★★★"}, {250, "★★★★"}, {251, "★★★★★"}, {300, "★★★★★"}, {301, ""}};
    for (const auto& [average, stars] : table) {
        Open({{"AvScore.txt", std::to_string(average)}});
        EXPECT_EQ(Text("GradeNum"), stars) << average;
    }
}

TEST_F(MyRecordFixture, TheAverageShownIsTheMeanOfTheGamesPlayed) {
    struct Case {
        const char* total;
        const char* count;  // games plus one
        const char* saved;  // "/AvScore.txt": the total over the games plus one
        const char* shown;
    };
    // The cases cover the rounding and the empty counts. 223 over 2 games is 111.5 and shows 112,
    // while the saved value is 223 / 3 cut down to 74. A count of 1 means no game played, and a
    // count of 0 would mean minus one game; both show 0 instead of dividing.
    for (const Case c :
         {Case{"0", "1", "0", "0"}, Case{"111", "2", "55", "111"}, Case{"223", "3", "74", "112"},
          Case{"2431", "13", "187", "203"}, Case{"150", "0", "0", "0"}}) {
        SCOPED_TRACE(c.total + std::string(" over ") + c.count);
        Open({{"TotScore.txt", c.total},
              {"GameCnt.txt", c.count},
              {"AvScore.txt", c.saved},
              {"RecentScores.txt", std::string(c.total) + "\n"}});
        EXPECT_EQ(Text("AverageNum"), c.shown);
        // The shown average is worked out for display only. In the case of 111 the file must keep
        // 55 although the tile says 111.
        EXPECT_EQ(File("AvScore.txt"), c.saved) << "the saved average stays as it is";
    }
    // One game of 111: the tile and the chart of the last games say the same.
    Open({{"TotScore.txt", "111"},
          {"GameCnt.txt", "2"},
          {"AvScore.txt", "55"},
          {"RecentScores.txt", "111\n"}});
    EXPECT_EQ(Text("ChartAverage"), "Average " + Text("AverageNum"));
}

TEST_F(MyRecordFixture, TheSafeChoiceIsTheHighlightedOneAndTheResetIsPlain) {
    constexpr host::Color kAccent{1, 0.31f, 0.64f, 1};
    Open();
    play->Press("ResetBtnClk");
    const host::UiElement* reset = Ui().Get(Ui().FindButton("YesBtnClk"));
    const host::UiElement* keep = Ui().Get(Ui().FindButton("NoBtnClk"));
    // Stops the test before either pointer is dereferenced below.
    ASSERT_TRUE(reset && keep);
    EXPECT_EQ(keep->color, kAccent) << "keeping the records is the default";
    EXPECT_NE(reset->color, kAccent);
    // The sum of the three channels serves as a simple brightness. The accent adds up to 1 + 0.31
    // + 0.64 = 1.95, and the reset button has to stay below that.
    EXPECT_LT(reset->color.r + reset->color.g + reset->color.b,
              keep->color.r + keep->color.g + keep->color.b)
        << "the reset is the quieter button";
}

TEST_F(MyRecordFixture, ResetAsksFirstThenPutsEveryRecordBack) {
    // Every record starts away from its reset value, so a file that the reset skips would fail the
    // comparison further down.
    Open({{"AvScore.txt", "187"},
          {"GameCnt.txt", "13"},
          {"TotScore.txt", "2244"},
          {"BestScore.txt", "245"},
          {"TotStrike.txt", "40"},
          {"TotSpare.txt", "52"},
          {"A_YouWinPath.txt", "3"},
          {"A_AIWinPath.txt", "5"},
          {"RecentScores.txt", "120\n200\n"},
          {"History.jsonl", rules::testing_history::Lines({rules::testing_history::Perfect()})}});
    play->Press("ResetBtnClk");
    EXPECT_TRUE(Shown("ResetRecord"));
    play->Press("NoBtnClk");
    EXPECT_FALSE(Shown("ResetRecord"));
    EXPECT_EQ(File("GameCnt.txt"), "13") << "keeping changes nothing";

    play->Press("ResetBtnClk");
    play->Press("YesBtnClk");
    // A confirmed reset loads the screen again, so a frame passes before the new screen's elements
    // are read.
    play->Frames(1);
    ASSERT_EQ(play->Game().ScreenName(), "MyRecord");
    // The game count goes back to 1, not 0, because its file holds the games plus one; GameNum
    // then shows 0.
    const std::map<std::string, std::string> reset = {
        {"AvScore.txt", "0"},      {"GameCnt.txt", "1"},    {"BestScore.txt", "0"},
        {"TotStrike.txt", "0"},    {"TotSpare.txt", "0"},   {"TotScore.txt", "0"},
        {"A_YouWinPath.txt", "0"}, {"A_AIWinPath.txt", "0"}};
    for (const auto& [name, value] : reset)
        EXPECT_EQ(File(name), value) << name;
    EXPECT_EQ(Text("GameNum"), "0");
    EXPECT_EQ(Text("YouVsAI"), "0 : 0");
    EXPECT_FALSE(Shown("ResetRecord")) << "the reloaded screen starts with the panel closed";
    EXPECT_TRUE(Bars().empty()) << "the recent games go with the records";
    EXPECT_TRUE(Shown("ChartEmpty"));
    EXPECT_EQ(File("History.jsonl"), "") << "the roll history goes with them";
    // The statistics page has not been opened here; its label is read while the page is hidden.
    EXPECT_EQ(Text("Games"), "0");
}

// The question covers the screen: the page's own buttons under it take no touch.
TEST_F(MyRecordFixture, TheResetQuestionTakesEveryTouchUntilAnswered) {
    Open({{"GameCnt.txt", "13"}});
    play->Press("ResetBtnClk");
    // One covered button would open a page and the other would leave the screen, so the checks on
    // the screen name and on StatsPage each catch one of them.
    play->Press("StatsBtnClk");
    play->Press("MenuBtnClk");
    EXPECT_EQ(play->Game().ScreenName(), "MyRecord");
    EXPECT_TRUE(Shown("ResetRecord"));
    EXPECT_FALSE(Shown("StatsPage")) << "the statistics did not open behind the question";
    play->Press("NoBtnClk");
    // The same button works once the question is answered, which shows that the panel had blocked
    // the earlier press and the button itself was not dead.
    play->Press("StatsBtnClk");
    EXPECT_TRUE(Shown("StatsPage"));
}

// The back key answers the question as Keep does, however long it is held; only the next
// press leaves the screen.
TEST_F(MyRecordFixture, TheBackKeyAnswersTheResetQuestionFirst) {
    Open({{"GameCnt.txt", "13"}});
    play->Press("ResetBtnClk");
    play->Backend().Script().SetBackKey(true);
    play->Frames(5);
    play->Backend().Script().SetBackKey(false);
    play->Frames(1);
    EXPECT_EQ(play->Game().ScreenName(), "MyRecord");
    EXPECT_FALSE(Shown("ResetRecord"));
    EXPECT_EQ(File("GameCnt.txt"), "13") << "the back key never resets";
    play->Back();
    EXPECT_EQ(play->Game().ScreenName(), "MainMenu");
}

// The grade reads the saved average (total over games plus one), so it says it is provisional
// until two games are finished; the grade and the saved average stay as they are.
TEST_F(MyRecordFixture, TheGradeSaysItSettlesAfterTheSecondGame) {
    struct Case {
        const char* count;  // games plus one
        const char* total;
        const char* saved;
        const char* stars;
        bool note;
    };
    for (const Case c :
         {Case{"1", "0", "0", "★", true}, Case{"2", "152", "76", "★", true},
          Case{"3", "304", "101", "★★", false}, Case{"13", "2244", "172", "★★★", false}}) {
        SCOPED_TRACE(c.count);
        Open({{"GameCnt.txt", c.count}, {"TotScore.txt", c.total}, {"AvScore.txt", c.saved}});
        EXPECT_EQ(Text("GradeNum"), c.stars);
        EXPECT_EQ(Shown("GradeNote"), c.note);
        EXPECT_EQ(File("AvScore.txt"), c.saved);
    }
    const host::UiElement* grade = Ui().Get(Ui().FindByTag("GradeNum"));
    const host::UiElement* note = Ui().Get(Ui().FindByTag("GradeNote"));
    const host::UiElement* tile = Ui().Get(Ui().FindByName("TileGameNum"));
    ASSERT_TRUE(grade && note && tile);
    EXPECT_LE(note->Top(), grade->Bottom()) << "the note is under the grade";
    EXPECT_GE(note->Bottom(), tile->Top()) << "and over the tiles";
}

// Each page says under its game count which games it counts: the first page the single-player
// games its records come from, the statistics the single and versus-computer games of the
// history. The line sits in the count's tile, under the number.
TEST_F(MyRecordFixture, EachPageSaysWhichGamesItCounts) {
    struct Case {
        const char* tile;
        const char* count;
        const char* line;
        const char* says;
    };
    Open();
    play->Press("Stats");
    for (const Case c : {Case{"TileGameNum", "GameNum", "GameNumCounts", "single-player"},
                         Case{"TileGames", "Games", "GamesCounts", "computer"}}) {
        SCOPED_TRACE(c.line);
        const host::UiElement* tile = Ui().Get(Ui().FindByName(c.tile));
        const host::UiElement* count = Ui().Get(Ui().FindByTag(c.count));
        const host::Element lineElement = Ui().FindByName(c.line);
        const host::UiElement* line = Ui().Get(lineElement);
        ASSERT_TRUE(tile && count && line);
        EXPECT_NE(Ui().Text(lineElement).find(c.says), std::string::npos);
        EXPECT_LE(line->Top(), count->Bottom()) << "under the number";
        EXPECT_GE(line->Bottom(), tile->Bottom()) << "inside the tile";
        EXPECT_GE(line->Left(), tile->Left());
        EXPECT_LE(line->Right(), tile->Right());
    }
    EXPECT_TRUE(Ui().IsShown(Ui().FindByName("GamesCounts")));
    play->Press("StatsBackBtnClk");
    EXPECT_TRUE(Ui().IsShown(Ui().FindByName("GameNumCounts")));
}

TEST_F(MyRecordFixture, ChartShowsTheRecentGamesWithTheirAverage) {
    Open({{"RecentScores.txt", "120\n300\n0\n180\n"}});
    const std::vector<int> bars = Bars();
    // Guards the indexing below, which would run past the end of a shorter list.
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[0], 120);
    EXPECT_EQ(bars[1], 300);
    // The bar of a 0 game must stay shown, or Bars would stop there and never reach the 180. Its
    // height is checked directly because the sliver need not convert back to exactly 0.
    EXPECT_LE(Height("Bar3"), 2.0f) << "a game of 0 keeps a sliver of a bar";
    EXPECT_EQ(bars[3], 180);
    EXPECT_FALSE(Shown("ChartEmpty"));
    EXPECT_TRUE(Shown("BarAverage"));
    // (120 + 300 + 0 + 180) / 4 is 150, so the game of 0 counts in the mean and the line stands at
    // half the chart's height.
    EXPECT_FLOAT_EQ(Height("BarAverage"), 150.0f / 300 * MyRecord::kChartHeight);
    EXPECT_EQ(Text("ChartAverage"), "Average 150");
}

TEST_F(MyRecordFixture, DamagedHistoryLinesAreLeftOut) {
    Open({{"RecentScores.txt", "120\nbanana\n301\n-4\n\n200\n"}});
    // Dropped are the word, the 301 above the highest score, the negative number and the blank
    // line. The mean is then taken over the two remaining games: 320 / 2 = 160.
    EXPECT_EQ(Bars(), (std::vector<int>{120, 200}));
    EXPECT_EQ(Text("ChartAverage"), "Average 160");
}

TEST_F(MyRecordFixture, FullHistoryDropsTheOldestGame) {
    std::string twenty;
    // The scores run from 10 to 200 in tens, all different, so the first bar tells which game was
    // dropped.
    for (int i = 1; i <= 20; ++i)
        twenty += std::to_string(i * 10) + "\n";
    Open({{"RecentScores.txt", twenty}});
    EXPECT_EQ(Bars().size(), 20u);
    // A finished game appends its score as the single-player screen does.
    rules::SavedState state(play->Game().GetHost().files, play->DataDirectory());
    ASSERT_TRUE(rules::AppendRecentScore(state, 255));
    // The argument is read in full before Open truncates the same file, so the history with the
    // appended score survives and a new game loads it.
    Open({{"RecentScores.txt", File("RecentScores.txt")}});
    const std::vector<int> bars = Bars();
    ASSERT_EQ(bars.size(), 20u);
    EXPECT_EQ(bars.front(), 20) << "the first game dropped out";
    EXPECT_EQ(bars.back(), 255);
}

// The second page: the history's figures, the most-missed leave's rack lit where its pins
// stand, and the way back by its button and by the back key.
TEST_F(MyRecordFixture, TheStatisticsPageShowsTheHistorysFigures) {
    using namespace rules::testing_history;
    // The text after the four valid games forms a line of its own, which is skipped and counted in
    // HistoryNote without changing Games.
    Open({{"History.jsonl",
           Lines({OpenNineties(), CleanSpares(), Perfect(), SevenTenMade()}) + "damaged\n"}});
    EXPECT_FALSE(Shown("StatsPage"));
    play->Press("Stats");
    ASSERT_TRUE(Shown("StatsPage"));
    EXPECT_FALSE(Shown("Stats")) << "the first page's buttons are not under the second's";
    EXPECT_FALSE(Ui().IsShown(Ui().FindByName("ResetBtnClk")));
    // The figures can be checked against each other: 4 games at 147.5 make 590, and without the
    // low game of 10 that leaves the high series of 580. The three rates add up to 110%, so they
    // are not shares of one common total. MissedLeave names the leave first, here pin 10 alone,
    // then its conversions.
    const std::map<std::string, std::string> figures = {{"Games", "4"},
                                                        {"Average", "147.5"},
                                                        {"FirstBallAverage", "7.2"},
                                                        {"StrikeRate", "25%"},
                                                        {"SpareRate", "37%"},
                                                        {"OpenRate", "48%"},
                                                        {"SingleConversion", "10/20 (50%)"},
                                                        {"SplitConversion", "1/1 (100%)"},
                                                        {"CleanGames", "2"},
                                                        {"HighGame", "300"},
                                                        {"LowGame", "10"},
                                                        {"HighSeries", "580"},
                                                        {"MissedLeave", "10  10/20 (50%)"},
                                                        {"HistoryNote", "1 damaged line skipped"}};
    for (const auto& [tag, text] : figures)
        EXPECT_EQ(Text(tag), text) << tag;
    for (int pin = 1; pin <= 10; ++pin) {
        const host::Color c = Ui().GetColor(Ui().FindByTag("MissedPin" + std::to_string(pin)));
        EXPECT_EQ(c, pin == 10 ? MyRecord::kPinStanding : MyRecord::kPinDown) << pin;
    }

    play->Press("StatsBackBtnClk");
    EXPECT_FALSE(Shown("StatsPage"));
    EXPECT_TRUE(Shown("Stats"));
    play->Press("Stats");
    // The back key closes the page, however long it is held, and only the next press leaves.
    play->Backend().Script().SetBackKey(true);
    // Acting on the held key instead of on its press would close the page in one frame and leave
    // for the menu in the next.
    play->Frames(5);
    play->Backend().Script().SetBackKey(false);
    // A frame with the key up ends the first press, so that the Back below counts as a new one.
    play->Frames(1);
    EXPECT_EQ(play->Game().ScreenName(), "MyRecord");
    EXPECT_FALSE(Shown("StatsPage"));
    EXPECT_TRUE(Ui().IsShown(Ui().FindByName("ResetBtnClk")));
    play->Back();
    EXPECT_EQ(play->Game().ScreenName(), "MainMenu");
}

TEST_F(MyRecordFixture, TheStatisticsOfNoGameAreDashes) {
    Open();
    play->Press("Stats");
    EXPECT_EQ(Text("Games"), "0");
    // With no games there is nothing to divide by and no best or worst, so even the count of clean
    // games shows the placeholder; only Games shows a real 0.
    for (const char* tag :
         {"Average", "FirstBallAverage", "StrikeRate", "SpareRate", "OpenRate", "SingleConversion",
          "SplitConversion", "CleanGames", "HighGame", "LowGame", "HighSeries", "MissedLeave"})
        EXPECT_EQ(Text(tag), rules::kNoFigure) << tag;
    // A missing history file is not damage, so no note appears.
    EXPECT_EQ(Text("HistoryNote"), "");
    EXPECT_TRUE(DataFiles().empty()) << "reading the history creates nothing";
}

TEST_F(MyRecordFixture, BackKeyReturnsToTheMenu) {
    Open();
    play->Back();
    EXPECT_EQ(play->Game().ScreenName(), "MainMenu");
    EXPECT_EQ(play->Game().Context().InitialCheck, screens::left_screen::kMyRecord);
}

}  // namespace
}  // namespace vellary::menus

namespace vellary::menus {
namespace {

// A record that cannot be read: the page says which and keeps it; the repair asks first, then
// rebuilds it from the history and says so on the page it reloads.
TEST_F(MyRecordFixture, ARecordThatCannotBeReadIsShownAndRepairedOnlyWhenAsked) {
    const std::string history = rules::testing_history::Lines(
        {rules::testing_history::Perfect(), rules::testing_history::CleanSpares()});
    Open({{"GameCnt.txt", "1x"},
          {"TotScore.txt", "490"},
          {"BestScore.txt", "300"},
          {"History.jsonl", history}});
    const host::Element damaged = Ui().FindByName("RecordsDamaged");
    ASSERT_TRUE(Ui().IsShown(damaged));
    EXPECT_NE(Ui().Text(Ui().FindByName("RecordsDamagedLine")).find("GameCnt.txt"),
              std::string::npos);
    play->Press("RepairBtnClk");
    EXPECT_TRUE(Ui().IsShown(Ui().FindByName("RepairRecord"))) << "asked first";
    play->Press("RepairNoBtnClk");
    EXPECT_EQ(File("GameCnt.txt"), "1x") << "kept when the player says keep";
    play->Press("RepairBtnClk");
    play->Press("RepairYesBtnClk");
    play->Frames(1);
    EXPECT_EQ(File("GameCnt.txt"), "3");
    EXPECT_EQ(File("GameCnt.txt.damaged"), "1x");
    EXPECT_EQ(Text("GameNum"), "2");
    EXPECT_FALSE(Ui().IsShown(Ui().FindByName("RecordsDamaged")));
    EXPECT_EQ(Ui().Text(Ui().FindByName("DataFolderNoticeTitle")), "Your records are repaired");
    EXPECT_NE(Ui().Text(Ui().FindByName("DataFolderNoticeLine")).find("GameCnt.txt"),
              std::string::npos);
}

// A history the game cannot read at all: the statistics page says so instead of dashes alone.
TEST_F(MyRecordFixture, AHistoryThatCannotBeReadIsSaidOnTheStatisticsPage) {
    Open();
    fs::create_directories(play->DataDirectory() + "/History.jsonl");
    Open();
    EXPECT_EQ(Text("HistoryNote"), "Your history could not be read");
    EXPECT_TRUE(Ui().IsShown(Ui().FindByName("RecordsDamaged")));
}

}  // namespace
}  // namespace vellary::menus
