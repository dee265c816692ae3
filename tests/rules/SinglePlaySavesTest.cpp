#include "rules/SinglePlaySaves.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "RecordingFiles.h"
#include "rules/RecentScores.h"

namespace vellary::rules {
namespace {

using Writes = std::vector<std::pair<std::string, std::string>>;
using Files = std::map<std::string, std::string>;

// Pairs every name with the same text, keeping the order of the names, since the write lists are
// compared in order.
Writes Each(const std::vector<std::string>& names, const std::string& text) {
    Writes w;
    for (const std::string& n : names)
        w.emplace_back(n, text);
    return w;
}

// Joins the parts in the order given, so an expected save reads as its stages one after another.
Writes Cat(std::initializer_list<Writes> parts) {
    Writes all;
    for (const Writes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Numbers run from 0 to count - 1, so a count of 10 with "/Pin" gives "/Pin0.txt" to "/Pin9.txt".
std::vector<std::string> Indexed(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int k = 0; k < count; ++k)
        names.push_back(prefix + std::to_string(k) + ".txt");
    return names;
}

// Must stay above kOpenings: that table calls SecondRoll while it is being initialised, SecondRoll
// indexes this list, and globals in one source file are initialised from top to bottom.
const std::vector<std::string> kPins = Indexed("/Pin", 10);
const std::vector<std::string> kCells = Indexed("/Score", 21);

// The state is built on files, so files has to be declared first. Tests change files directly to
// set up or damage what the state will read.
struct SinglePlaySaves : testing::Test {
    testing_files::RecordingFiles files;
    SavedState state{files, ""};
};

// The first visit, with an empty data directory: the 21 sheet files are made empty and the nine
// game-state files "0", "/BackCnt.txt" first; no lifetime record and no "/Initial.txt".
TEST_F(SinglePlaySaves, FirstVisitCreatesTheSheetAndGameState) {
    ASSERT_TRUE(CreateScoreSheetFiles(state));
    // No value comes back because "/BackCnt.txt" was not there before the call; the next test gets
    // 2 from a file that was.
    EXPECT_EQ(OpenGameStateFiles(state), std::nullopt);
    EXPECT_EQ(
        files.ValueWrites(),
        Cat({Each(kCells, ""), Each({"/BackCnt.txt", "/GameRound.txt", "/FallCntBefore.txt",
                                     "/CurrentScore.txt", "/Strike.txt", "/Spare.txt",
                                     "/StrikeBefore.txt", "/StrikeBefore2.txt", "/SpareBefore.txt"},
                                    "0")}));
    // The files just made do not include "/Initial.txt", and its absence is what selects the
    // tutorial.
    EXPECT_EQ(ChooseSinglePlayOpening(state), SinglePlayOpening::Tutorial);
    const LifetimeRecords r = OpenNewGame(state);
    // The count comes from the record's default, as no "/GameCnt.txt" has been written.
    EXPECT_EQ(r.GameCnt, 1);
    // 21 sheet files and 9 game-state files make the 30 writes counted before the new game.
    EXPECT_EQ(files.ValueWrites().size(), 30u);  // the new game found every sheet file in place
}

// Later visits keep what the files hold; "/BackCnt.txt" is read when it exists.
TEST_F(SinglePlaySaves, OpeningKeepsExistingFiles) {
    files.files = {{"/BackCnt.txt", "2"}, {"/GameRound.txt", "7"}, {"/Score3.txt", "4"}};
    CreateScoreSheetFiles(state);
    EXPECT_EQ(OpenGameStateFiles(state), 2);
    EXPECT_EQ(files.files["/GameRound.txt"], "7");
    EXPECT_EQ(files.files["/Score3.txt"], "4");
    EXPECT_EQ(files.files["/Strike.txt"], "0");
    // Looks at the write log too, because writing the same text again would leave the contents
    // checked above unchanged.
    for (const auto& [name, text] : files.ValueWrites()) {
        EXPECT_NE(name, "/BackCnt.txt");
        EXPECT_NE(name, "/Score3.txt");
    }
}

// A game left through the leave button at index 6 with pins standing, its sheet X, 4 5, 7 /;
// each case changes a file.
Files SavedAt6() {
    Files f = {
        {"/Initial.txt", "1"},       {"/Initial2.txt", "0"},      {"/Initial3.txt", "0"},
        {"/BackCnt.txt", "1"},       {"/GameRound.txt", "6"},     {"/FallCntBefore.txt", "0"},
        {"/CurrentScore.txt", "38"}, {"/Strike.txt", "1"},        {"/Spare.txt", "1"},
        {"/StrikeBefore.txt", "0"},  {"/StrikeBefore2.txt", "0"}, {"/SpareBefore.txt", "1"},
        {"/Score0.txt", "X"},        {"/Score1.txt", ""},         {"/Score2.txt", "4"},
        {"/Score3.txt", "5"},        {"/Score4.txt", "7"},        {"/Score5.txt", "/"}};
    for (const std::string& pin : kPins)
        f[pin] = "1";
    return f;
}

// One departure from SavedAt6. The changes are put in first and the removed names erased after
// them, so a name in both lists ends up absent.
struct OpeningCase {
    std::string name;
    Files changes;
    std::vector<std::string> removed;
    SinglePlayOpening opening;
};

// gtest finds this by argument lookup and prints the case by its name in a failure message instead
// of dumping its bytes.
void PrintTo(const OpeningCase& c, std::ostream* os) {
    *os << c.name;
}

// A second roll at index 7 after a first ball of fallCntBefore pins (the spare before it pays
// them twice) with pinsDown pin files at "0".
Files SecondRoll(int pinsDown, int fallCntBefore) {
    Files f = {{"/GameRound.txt", "7"},
               {"/FallCntBefore.txt", std::to_string(fallCntBefore)},
               {"/Score6.txt", std::to_string(fallCntBefore)},
               {"/CurrentScore.txt", std::to_string(38 + 2 * fallCntBefore)},
               {"/SpareBefore.txt", "0"}};
    for (int k = 0; k < 10; ++k)
        f[kPins[k]] = k < pinsDown ? "0" : "1";
    return f;
}

const std::vector<OpeningCase> kOpenings = {
    {"SavedGame", {}, {}, SinglePlayOpening::OfferContinue},
    {"FirstVisit", {}, {"/Initial.txt"}, SinglePlayOpening::Tutorial},
    {"TutorialClosed", {{"/Initial.txt", "0"}}, {}, SinglePlayOpening::NewGame},
    {"LeftBeforeTheFirstRollEnded", {{"/GameRound.txt", "0"}}, {}, SinglePlayOpening::NewGame},
    {"NoFirstMarker", {}, {"/Initial2.txt"}, SinglePlayOpening::NewGame},
    {"NoSecondMarker", {}, {"/Initial3.txt"}, SinglePlayOpening::NewGame},
    // "/Initial.txt" is asked for a value other than 0, not for a true flag.
    {"InitialOtherThanOne", {{"/Initial.txt", "2"}}, {}, SinglePlayOpening::OfferContinue},
    {"DamagedInitial", {{"/Initial.txt", "yes"}}, {}, SinglePlayOpening::Damaged},
    // Files edited by hand keep their values: a line end or a leading zero is no damage.
    {"HandEditedFiles",
     {{"/Initial.txt", "1\n"}, {"/GameRound.txt", " 06\n"}, {"/BackCnt.txt", "+1"}},
     {},
     SinglePlayOpening::OfferContinue},
    {"DamagedGameRound", {{"/GameRound.txt", "six"}}, {}, SinglePlayOpening::Damaged},
    {"ScoreOutOfRange", {{"/CurrentScore.txt", "301"}}, {}, SinglePlayOpening::Damaged},
    {"GameRoundPastTheGame", {{"/GameRound.txt", "23"}}, {}, SinglePlayOpening::Damaged},
    {"TwoRestartsUsed", {{"/BackCnt.txt", "2"}}, {}, SinglePlayOpening::OfferContinue},
    {"ThreeRestartsUsed", {{"/BackCnt.txt", "3"}}, {}, SinglePlayOpening::Damaged},
    {"NegativeRestarts", {{"/BackCnt.txt", "-1"}}, {}, SinglePlayOpening::Damaged},
    // Before a second roll the rack on file must be the one the score expects.
    {"SecondRollRackAgrees", SecondRoll(3, 3), {}, SinglePlayOpening::OfferContinue},
    {"SecondRollTooFewPinsDown", SecondRoll(2, 3), {}, SinglePlayOpening::Damaged},
    {"SecondRollTooManyPinsDown", SecondRoll(4, 3), {}, SinglePlayOpening::Damaged},
    {"SecondRollGutterFirstBall", SecondRoll(0, 0), {}, SinglePlayOpening::OfferContinue},
    // A first roll faces a fresh rack whatever the pin files say.
    {"FirstRollIgnoresPins", {{"/Pin4.txt", "0"}}, {}, SinglePlayOpening::OfferContinue},
    // The sheet is the game's score: cells that do not score the saved values are no game.
    {"SheetScoresOtherwise", {{"/Score2.txt", "3"}}, {}, SinglePlayOpening::Damaged},
    {"SheetEndsEarlier", {}, {"/Score4.txt"}, SinglePlayOpening::Damaged},
    {"SheetGoesFurther", {{"/GameRound.txt", "4"}}, {}, SinglePlayOpening::Damaged},
};

class SinglePlayOpenings : public testing::TestWithParam<OpeningCase> {};

// Builds its own files and state, because a parameterised class does not share the SinglePlaySaves
// fixture.
TEST_P(SinglePlayOpenings, OffersOnlyAGameToContinue) {
    const OpeningCase& c = GetParam();
    testing_files::RecordingFiles files;
    files.files = SavedAt6();
    for (const auto& [name, text] : c.changes)
        files.files[name] = text;
    for (const std::string& name : c.removed)
        files.files.erase(name);
    SavedState state(files, "");
    EXPECT_EQ(ChooseSinglePlayOpening(state), c.opening);
    // Choosing an opening must leave the files as they were, including when the saved game is
    // refused.
    EXPECT_TRUE(files.ValueWrites().empty());
}

// The case name becomes part of the gtest name, so it has to be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Files, SinglePlayOpenings, testing::ValuesIn(kOpenings),
                         [](const auto& info) { return info.param.name; });

// The strike and spare values are fixed, and InProgressWrites spells out the same ones; change
// both together. The pins are left at their defaults here.
SavedGame Game(int backCnt, int gameRound, int fallCntBefore, int score) {
    SavedGame g;
    g.BackCnt = backCnt;
    g.GameRound = gameRound;
    g.FallCntBefore = fallCntBefore;
    g.score.CurrentScore = score;
    g.score.Strike = 2;
    g.score.Spare = 1;
    g.score.StrikeBefore = true;
    g.score.StrikeBefore2 = false;
    g.score.SpareBefore = false;
    return g;
}

// The twelve writes expected before any pin file, in saving order: the three markers, then the
// nine game-state values. Restarts "1" and score "57" are fixed, so this matches a Game built with
// those two numbers.
Writes InProgressWrites(const std::string& gameRound, const std::string& fallCntBefore) {
    return {{"/Initial.txt", "1"},         {"/Initial2.txt", "0"},
            {"/Initial3.txt", "0"},        {"/BackCnt.txt", "1"},
            {"/GameRound.txt", gameRound}, {"/FallCntBefore.txt", fallCntBefore},
            {"/CurrentScore.txt", "57"},   {"/Strike.txt", "2"},
            {"/Spare.txt", "1"},           {"/StrikeBefore.txt", "1"},
            {"/StrikeBefore2.txt", "0"},   {"/SpareBefore.txt", "0"}};
}

// Leaving before a frame's first roll puts a fresh rack on file; before a second roll the pin
// files keep the rack the last roll left.
TEST_F(SinglePlaySaves, GameInProgressWritesInOrderWithPinsOnlyOnAFreshRack) {
    // Index 8 opens a frame, so ten pin writes of "1" follow the game's own values.
    ASSERT_TRUE(SaveGameInProgress(state, Game(1, 8, 0, 57)));
    EXPECT_EQ(files.ValueWrites(), Cat({InProgressWrites("8", "0"), Each(kPins, "1")}));

    // Index 9 is a second roll with 6 pins down. Writing the pins as standing here would
    // contradict FallCntBefore, and the saved game would no longer be offered.
    files.writes.clear();
    ASSERT_TRUE(SaveGameInProgress(state, Game(1, 9, 6, 57)));
    EXPECT_EQ(files.ValueWrites(), InProgressWrites("9", "6"));
}

TEST_F(SinglePlaySaves, FinishedGameResetsEverythingInOrder) {
    ASSERT_TRUE(SaveFinishedGame(state));
    EXPECT_EQ(
        files.ValueWrites(),
        Cat({Each({"/Initial.txt", "/Initial2.txt", "/Initial3.txt", "/BackCnt.txt",
                   "/GameRound.txt", "/FallCntBefore.txt", "/CurrentScore.txt", "/Strike.txt",
                   "/Spare.txt", "/StrikeBefore.txt", "/StrikeBefore2.txt", "/SpareBefore.txt"},
                  "0"),
             Each(kPins, "1")}));
    // "/Initial.txt" now exists and holds "0", so the player gets a new game and not the tutorial
    // again.
    EXPECT_EQ(ChooseSinglePlayOpening(state), SinglePlayOpening::NewGame);
}

// The numbers agree with each other: a total of 150 over a game count of 2 gives the average of
// 75. The order of the pairs is the order in which the records are written.
const Writes kRecordWrites = {{"/TotScore.txt", "150"}, {"/AvScore.txt", "75"},
                              {"/GameCnt.txt", "2"},    {"/BestScore.txt", "150"},
                              {"/TotStrike.txt", "4"},  {"/TotSpare.txt", "3"}};

// Leaving writes the records first; only a finished game adds to the recent-games history.
TEST_F(SinglePlaySaves, LeaveWritesRecordsThenTheGame) {
    // The flag after the records tells whether the game is finished. Here it is false, so the game
    // is saved for continuing and no history file appears.
    const LifetimeRecords records{75, 2, 150, 150, 4, 3};
    ASSERT_TRUE(SaveOnLeave(state, records, false, Game(1, 8, 0, 57)));
    EXPECT_EQ(files.ValueWrites(),
              Cat({kRecordWrites, InProgressWrites("8", "0"), Each(kPins, "1")}));
    EXPECT_FALSE(files.Exists("/RecentScores.txt"));

    files.writes.clear();
    // Now finished: the score of 150 becomes a line of the history, and the game state is reset
    // instead of saved.
    ASSERT_TRUE(SaveOnLeave(state, records, true, Game(0, 20, 0, 150)));
    const Writes written = files.ValueWrites();
    // Stops the test before the range of seven and the index 7 below could run past the end of the
    // list.
    ASSERT_GT(written.size(), 7u);
    EXPECT_EQ(Writes(written.begin(), written.begin() + 7),
              Cat({kRecordWrites, {{"/RecentScores.txt", "150\n"}}}));
    // The eighth write, straight after six records and the history, begins the finished game's
    // reset; a game in progress would have "1" here.
    EXPECT_EQ(written[7], (std::pair<std::string, std::string>{"/Initial.txt", "0"}));
    EXPECT_EQ(ReadRecentScores(state), std::vector<std::int32_t>{150});
}

TEST_F(SinglePlaySaves, FailedWriteIsReported) {
    // Each save has to pass the failure on to its caller through its result.
    files.failWrites = true;
    EXPECT_FALSE(SaveGameInProgress(state, Game(1, 8, 0, 57)));
    EXPECT_FALSE(SaveFinishedGame(state));
    EXPECT_FALSE(CreateScoreSheetFiles(state));
}

// What was left is what comes back, read in the saving order.
TEST_F(SinglePlaySaves, ContinueReadsBackTheLeftGame) {
    SaveGameInProgress(state, Game(2, 9, 6, 57));
    for (int k = 0; k < 10; ++k)
        files.files[kPins[k]] = k < 6 ? "0" : "1";
    CreateScoreSheetFiles(state);
    // X, 3 /, 2 1, X and 6: the 57, two strikes, one spare and the strike's bonus owed.
    const std::vector<std::string> sheet = {"X", "", "3", "/", "2", "1", "X", "", "6"};
    for (std::size_t k = 0; k < sheet.size(); ++k)
        files.files[kCells[k]] = sheet[k];
    ASSERT_EQ(ChooseSinglePlayOpening(state), SinglePlayOpening::OfferContinue);

    files.reads.clear();
    const ContinuedGame c = ReadContinuedGame(state);
    EXPECT_EQ(c.game.BackCnt, 2);
    EXPECT_EQ(c.game.GameRound, 9);
    EXPECT_EQ(c.game.FallCntBefore, 6);
    EXPECT_EQ(c.game.score.CurrentScore, 57);
    EXPECT_EQ(c.game.score.Strike, 2);
    EXPECT_EQ(c.game.score.Spare, 1);
    EXPECT_TRUE(c.game.score.StrikeBefore);
    EXPECT_FALSE(c.game.score.StrikeBefore2);
    EXPECT_FALSE(c.game.score.SpareBefore);
    const std::vector<std::string> nine(files.reads.begin(), files.reads.begin() + 9);
    EXPECT_EQ(nine, (std::vector<std::string>{"/BackCnt.txt", "/GameRound.txt",
                                              "/FallCntBefore.txt", "/CurrentScore.txt",
                                              "/Strike.txt", "/Spare.txt", "/StrikeBefore.txt",
                                              "/StrikeBefore2.txt", "/SpareBefore.txt"}));
    // Then the rack, once, and the sheet along the game's rolls, in cell order; a strike's
    // second cell is skipped.
    const std::vector<std::string> pinReads(files.reads.begin() + 9, files.reads.begin() + 19);
    EXPECT_EQ(pinReads, kPins);
    EXPECT_EQ(c.game.pins,
              (Leave{false, false, false, false, false, false, true, true, true, true}));
    const std::vector<std::string> sheetReads(files.reads.begin() + 19, files.reads.end());
    EXPECT_EQ(sheetReads,
              (std::vector<std::string>{"/Score0.txt", "/Score2.txt", "/Score3.txt", "/Score4.txt",
                                        "/Score5.txt", "/Score6.txt", "/Score8.txt"}));
    const ScoreMarks expected = {"X", "", "3", "/", "2", "1", "X", "", "6"};
    EXPECT_EQ(c.sheet.Marks(), expected);
}

// The sheet files keep an earlier game's marks; a continued game shows only the cells its own
// rolls wrote.
struct SheetCase {
    std::string name;
    // The index of the next roll to be played, so the marks that count come from the rolls before
    // it.
    int gameRound;
    std::vector<std::string> onFile;  // cells 0-20, "-" for empty
    // May be shorter than the sheet; cells past its end are expected to be empty.
    std::vector<std::string> shown;
};

void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.name;
}

// Two cells for each of nine frames fill cells 0 to 17, so what With appends starts at cell 18,
// the tenth frame.
std::vector<std::string> Nine(const std::string& first, const std::string& second) {
    std::vector<std::string> v;
    for (int f = 0; f < 9; ++f) {
        v.push_back(first);
        v.push_back(second);
    }
    return v;
}

std::vector<std::string> With(std::vector<std::string> v,
                              std::initializer_list<std::string> tenth) {
    v.insert(v.end(), tenth);
    return v;
}

// Index 20 comes after one ball or two, depending on cell 18. After a strike there, the roll at
// index 20 has its mark in cell 19, so neither bonus cell is shown yet; after "7" and "/" both
// cells are already played and just the bonus in cell 20 is held back. In the first case index 4
// takes in rolls 0, 2 and 3, so the "7" behind the strike and the marks in cells 4 and 5 are left
// out.
const std::vector<SheetCase> kContinuedSheets = {
    {"StaleSecondCellAfterStrike",
     4,
     {"X", "7", "3", "4", "9", "/"},
     {"X", "-", "3", "4", "-", "-"}},
    {"MidFrame", 3, {"3", "4", "8", "1"}, {"3", "4", "8", "-"}},
    {"TenthStrikeBeforeItsBonus", 20, With(Nine("0", "0"), {"X", "5", "/"}),
     With(Nine("0", "0"), {"X", "-", "-"})},
    {"TenthStrikeAndOneBonus", 21, With(Nine("0", "0"), {"X", "7", "2"}),
     With(Nine("0", "0"), {"X", "7", "-"})},
    {"TenthStrikeAndBonusStrike", 22, With(Nine("0", "0"), {"X", "X", "4"}),
     With(Nine("0", "0"), {"X", "X", "-"})},
    {"TenthSpareBeforeItsBonus", 20, With(Nine("0", "0"), {"7", "/", "X"}),
     With(Nine("0", "0"), {"7", "/", "-"})},
    {"DamagedCellReadsEmpty", 2, {"7", "oops"}, {"7", "-"}},
};

class ContinuedSheets : public testing::TestWithParam<SheetCase> {};

TEST_P(ContinuedSheets, ShowOnlyThisGamesMarks) {
    const SheetCase& c = GetParam();
    testing_files::RecordingFiles files;
    for (std::size_t k = 0; k < c.onFile.size(); ++k)
        files.files[kCells[k]] = c.onFile[k] == "-" ? "" : c.onFile[k];
    files.files["/GameRound.txt"] = std::to_string(c.gameRound);
    SavedState state(files, "");
    // Reads the game directly rather than asking for the opening first: these files have no
    // "/Initial.txt", so the opening would be the tutorial.
    const ScoreMarks marks = ReadContinuedGame(state).sheet.Marks();
    for (std::size_t k = 0; k < marks.size(); ++k) {
        // Compares the whole sheet, not just the cells listed, so an old mark showing up further
        // on fails the case.
        const std::string expected = k < c.shown.size() && c.shown[k] != "-" ? c.shown[k] : "";
        EXPECT_EQ(marks[k], expected) << "cell " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ContinuedSheets, testing::ValuesIn(kContinuedSheets),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vellary::rules
