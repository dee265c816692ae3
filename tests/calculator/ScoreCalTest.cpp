// The score calculator, headless, driven through its buttons as a player would: whole games
// typed in with their totals and marks, the keypad that offers only what fits, Next and Back in
// the tenth frame, the stale second roll left by moving back, reset, the back key and the
// desktop keyboard.

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../rules/WholeGames.h"
#include "HeadlessGame.h"
#include "calculator/ScoreCal.h"
#include "host/BuildSettings.h"
#include "screens/AdSlots.h"
#include "screens/InitialCheck.h"

namespace vellary::calculator {
namespace {

struct ScoreCalFixture : ::testing::Test {
    void SetUp() override {
        app::GameOptions options;
        options.firstScreen = "ScoreCal";
        play = std::make_unique<testsupport::HeadlessGame>(std::move(options));
        ASSERT_TRUE(play->Started()) << play->Game().LastError();
        play->Frames(1);
    }

    ScoreCal& Screen() { return dynamic_cast<ScoreCal&>(*play->Game().Controller()); }
    host::UiTree& Ui() { return play->Game().Ui(); }
    std::string Text(const std::string& tag) { return Ui().Text(Ui().FindByTag(tag)); }
    host::Color Colour(const std::string& tag) { return Ui().GetColor(Ui().FindByTag(tag)); }
    bool Shown(const std::string& tag) { return Ui().IsShown(Ui().FindByTag(tag)); }

    // Presses the keypad and the Next/Back buttons as written: "X", "/", a digit, "N" for
    // Next, "B" for Back, separated by blanks.
    void Tap(const std::string& keys) {
        std::istringstream in(keys);
        for (std::string k; in >> k;) {
            if (k == "X")
                play->Press("BtnX");
            else if (k == "/")
                play->Press("BtnS");
            else if (k == "N")
                play->Press("Btn_Next");
            else if (k == "B")
                play->Press("Btn_Back");
            else
                play->Press("Btn" + k);
        }
    }
    // Each roll entered, then Next: a whole game as a player types it in.
    void Rolls(const std::string& rolls) {
        std::istringstream in(rolls);
        for (std::string r; in >> r;)
            Tap(r + " N");
    }
    std::vector<std::string> ShownKeys() {
        std::vector<std::string> shown;
        for (const char* tag : ScoreCal::kButtonTags)
            if (Shown(tag)) shown.push_back(tag);
        return shown;
    }

    std::unique_ptr<testsupport::HeadlessGame> play;
};

TEST_F(ScoreCalFixture, FreshSheet) {
    EXPECT_EQ(Text("1-1"), "0");
    EXPECT_EQ(Colour("1-1"), ScoreCal::kPlaceholder) << "nothing entered yet";
    EXPECT_EQ(Colour("1-2"), host::kBlack);
    EXPECT_EQ(Text("1-2"), "");
    EXPECT_EQ(Text("Score"), "0");
    EXPECT_EQ(ShownKeys(), (std::vector<std::string>{"Btn0", "Btn1", "Btn2", "Btn3", "Btn4", "Btn5",
                                                     "Btn6", "Btn7", "Btn8", "Btn9", "BtnX"}));
    const auto& advert = play->Game().Context().Interstitial(screens::AdSlot::ScoreCal);
    ASSERT_TRUE(advert) << "the advert the menu shows on return";
    const auto& calls = play->Game().Advertising().Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].call, "create");
    EXPECT_EQ(calls[0].id, host::settings::kInterstitialUnitId);
    EXPECT_EQ(calls[1].call, "load");
}

TEST_F(ScoreCalFixture, StrikesAndSparesAreInTheAccentColour) {
    Rolls("X 7 /");
    EXPECT_EQ(Text("1-1"), "X");
    EXPECT_EQ(Colour("1-1"), host::kAccent);
    EXPECT_EQ(Colour("2-1"), host::kBlack) << "a count stays black";
    EXPECT_EQ(Text("2-2"), "/");
    EXPECT_EQ(Colour("2-2"), host::kAccent);
}

struct TypedGame {
    const char* name;
    std::string rolls;  // each followed by Next
    int total;
    std::vector<std::string> tenth;  // cells "10-1", "10-2", "10-3"
};

TEST_F(ScoreCalFixture, WholeGamesTypedInGiveTheirTotals) {
    const std::string nineOpen = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ";
    const std::string eightOpen = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ";
    const std::vector<TypedGame> games = {
        {"perfect", "X X X X X X X X X X X X", 300, {"X", "X", "X"}},
        {"all spares", "5 / 5 / 5 / 5 / 5 / 5 / 5 / 5 / 5 / 5 / 5", 150, {"5", "/", "5"}},
        {"nine and a miss", "9 0 9 0 9 0 9 0 9 0 9 0 9 0 9 0 9 0 9 0", 90, {"9", "0", ""}},
        {"open frames", "3 4 3 4 3 4 3 4 3 4 3 4 3 4 3 4 3 4 3 4", 70, {"3", "4", ""}},
        {"a played game", "X 7 / 9 0 X 0 8 8 / 0 6 X X X 8 1", 167, {"X", "8", "1"}},
        {"eleven strikes and a nine", "X X X X X X X X X X X 9", 299, {"X", "X", "9"}},
        {"ten strikes, nine, spare", "X X X X X X X X X X 9 /", 289, {"X", "9", "/"}},
        {"strike and spare in turn", "X 5 / X 5 / X 5 / X 5 / X 5 / X", 200, {"5", "/", "X"}},
        {"tenth: three strikes", nineOpen + "X X X", 30, {"X", "X", "X"}},
        {"tenth: strike, 7, 2", nineOpen + "X 7 2", 19, {"X", "7", "2"}},
        {"tenth: strike, 7, spare", nineOpen + "X 7 /", 20, {"X", "7", "/"}},
        {"tenth: spare, strike", nineOpen + "7 / X", 20, {"7", "/", "X"}},
        {"ninth strike, open tenth", eightOpen + "X 7 2", 28, {"7", "2", ""}},
        {"ninth strike, three strikes", eightOpen + "X X X X", 60, {"X", "X", "X"}},
        {"a miss then all ten", "0 / 5 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", 20, {"0", "0", ""}},
    };
    for (const TypedGame& g : games) {
        SCOPED_TRACE(g.name);
        SetUp();
        Rolls(g.rolls);
        EXPECT_EQ(Text("Score"), std::to_string(g.total));
        EXPECT_EQ(Text("Total10"), std::to_string(g.total)) << "the last frame's total";
        EXPECT_EQ((std::vector<std::string>{Text("10-1"), Text("10-2"), Text("10-3")}), g.tenth);
    }
}

// The game's own table of whole games typed in: after each roll is entered the total is the
// running score play keeps, and the complete game's last frame shows the final score.
TEST_F(ScoreCalFixture, AgreesWithTheGamesTableOfWholeGames) {
    for (const rules::whole_games::GameCase& game : rules::whole_games::kGames) {
        SCOPED_TRACE(game.name);
        SetUp();
        int g = 0;
        int before = 0;
        for (std::size_t roll = 0; roll < game.pins.size(); ++roll) {
            const int pins = game.pins[roll];
            if (g % 2 == 0)
                Tap(pins == 10 ? "X" : std::to_string(pins));
            else
                Tap(before + pins == 10 ? "/" : std::to_string(pins));
            play->Frames(1);
            EXPECT_EQ(Text("Score"), std::to_string(game.scores[roll])) << "roll " << roll;
            before = g % 2 == 0 ? pins : 0;
            g = rules::ScoreSheet::RollAfter(g, pins);
            Tap("N");
        }
        play->Frames(1);
        EXPECT_EQ(Text("Total10"), std::to_string(game.scores.back()));
    }
}

TEST_F(ScoreCalFixture, FrameTotalsFollowThePlayedGame) {
    Rolls("X 7 / 9 0 X 0 8 8 / 0 6 X X X 8 1");
    const std::vector<int> expected = {20, 39, 48, 66, 74, 84, 90, 120, 148, 167};
    for (int f = 0; f < 10; ++f)
        EXPECT_EQ(Text("Total" + std::to_string(f + 1)), std::to_string(expected[f])) << f + 1;
}

TEST_F(ScoreCalFixture, StrikeInTheFirstFrameIsPaidAsTheBonusComesIn) {
    Tap("X");
    EXPECT_EQ(Text("Score"), "10");
    Tap("N 3");
    EXPECT_EQ(Text("Score"), "16");
    Tap("N 4");
    EXPECT_EQ(Text("Score"), "24");
    EXPECT_EQ(Text("1-1"), "X");
    EXPECT_EQ(Text("1-2"), "") << "a strike frame has no second roll";
    EXPECT_EQ(Colour("2-2"), host::kBlue);
    EXPECT_EQ(Colour("1-1"), host::kAccent);
}

TEST_F(ScoreCalFixture, SecondRollOffersOnlyWhatFits) {
    for (int first = 0; first <= 9; ++first) {
        SCOPED_TRACE(first);
        SetUp();
        Tap(std::to_string(first) + " N");
        std::vector<std::string> expected;
        for (int d = 0; d + first <= 9; ++d)
            expected.push_back("Btn" + std::to_string(d));
        expected.push_back("BtnS");
        EXPECT_EQ(ShownKeys(), expected);
        Tap("/");
        EXPECT_EQ(Text("1-2"), "/");
        EXPECT_EQ(Screen().PinsOf(1), 10 - first);
        Tap("N");
        EXPECT_FALSE(Shown("BtnS")) << "a first roll has nothing to make up";
        EXPECT_TRUE(Shown("Btn9") && Shown("BtnX"));
    }
}

TEST_F(ScoreCalFixture, NextAndBackInTheTenthFrame) {
    std::string nine;  // nine open frames of misses, typed with Next after each roll
    for (int roll = 0; roll < 18; ++roll)
        nine += "0 N ";
    struct Case {
        const char* name;
        std::string keys;  // typed from a fresh sheet
        int round;         // GameRound after them
        std::string cell10_3;
    };
    const std::vector<Case> cases = {
        {"open tenth: Next stays on the second roll", nine + "3 N 4 N N", 19, ""},
        {"spare: one more roll, Next stays on it", nine + "7 N / N X N N", 20, "X"},
        {"spare: Back from the bonus roll", nine + "7 N / N X B", 19, ""},
        {"strike, strike: Next goes to 22", nine + "X N X N", 22, "0"},
        {"strike, strike, strike: Next on 22 stays", nine + "X N X N X N N", 22, "X"},
        {"from 22 Back to 20", nine + "X N X N X B", 20, ""},
        {"from 20 Back to 18 after a strike", nine + "X N X N B B", 18, ""},
        {"strike, 7: Next goes to 21", nine + "X N 7 N", 21, "0"},
        {"strike, 7, spare: Next on 21 stays", nine + "X N 7 N / N N", 21, "/"},
        // 2 and 3, then the first roll raised to 9 over the kept 3: twelve pins, yet neither a
        // strike nor a spare, so no third roll.
        {"first roll raised past the kept second: still open", nine + "2 N 3 N B 9 N N N", 19, ""},
        {"Back on the first roll does nothing", "B B", 0, ""},
        {"Back over a strike frame", "X N B", 0, ""},
        {"Back into a second roll", "3 N 4 N B", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Tap(c.keys);
        EXPECT_EQ(Screen().Round(), c.round);
        EXPECT_EQ(Text("10-3"), c.cell10_3);
    }
}

// The current roll's cell shows a placeholder until a value is typed or Next takes it: a frame's
// total waits for its bonus balls to be entered, not for the placeholder.
TEST_F(ScoreCalFixture, TotalsWaitForTheirBonusBallsToBeEntered) {
    Tap("X N 7 N");
    EXPECT_EQ(Text("2-2"), "0");
    EXPECT_EQ(Colour("2-2"), ScoreCal::kPlaceholder);
    EXPECT_EQ(Text("Total1"), "") << "the strike's second bonus ball is not entered";
    EXPECT_EQ(Text("Total2"), "");
    EXPECT_EQ(Text("Score"), "24");
    Tap("0");
    EXPECT_EQ(Colour("2-2"), host::kBlue) << "an entered 0 is drawn as entered";
    EXPECT_EQ(Text("Total1"), "17");
    EXPECT_EQ(Text("Total2"), "24");

    SetUp();
    Tap("6 N / N");
    EXPECT_EQ(Text("Total1"), "") << "the spare's bonus ball is not entered";
    Tap("N");
    EXPECT_EQ(Text("Total1"), "10") << "Next takes the 0";
    EXPECT_EQ(Colour("2-2"), ScoreCal::kPlaceholder);
}

// Back undoes the rolls after the one it returns to: their marks and the totals that counted
// them go, and come back as they were when Next returns to them.
TEST_F(ScoreCalFixture, BackClearsTheMarksAndTotalsItUndoes) {
    Rolls("X 7 / 9 0 X X 8 1 6 / X 0 / X 7 /");
    EXPECT_EQ(Text("Total10"), "184");
    Tap("B B");
    EXPECT_EQ(Screen().Round(), 18);
    EXPECT_EQ(Text("10-1"), "X");
    EXPECT_EQ(Colour("10-1"), host::kBlue);
    EXPECT_EQ(Text("10-2"), "");
    EXPECT_EQ(Text("10-3"), "");
    EXPECT_EQ(Text("Total10"), "");
    EXPECT_EQ(Text("Total9"), "164") << "frame 9's bonus ball is still entered";
    Tap("N N");
    EXPECT_EQ(Text("10-2"), "7");
    EXPECT_EQ(Text("10-3"), "/");
    EXPECT_EQ(Text("Total10"), "184");
}

// Whatever a player presses, the sheet never shows a frame total past the running score, and
// the totals it shows only grow from frame to frame.
TEST_F(ScoreCalFixture, ShownTotalsNeverPassTheScore) {
    std::mt19937 random(7);
    const char* const keys[] = {"0", "3", "5", "9", "X", "/", "N", "N", "N", "B"};
    for (int game = 0; game < 40; ++game) {
        SetUp();
        for (int press = 0; press < 60; ++press) {
            const std::string key = keys[random() % std::size(keys)];
            // A keypad button the roll does not offer is not there to press.
            const std::string tag = key == "X" ? "BtnX" : key == "/" ? "BtnS" : "Btn" + key;
            if (key != "N" && key != "B" && !Shown(tag)) continue;
            Tap(key);
            play->Frames(1);
            const int score = std::stoi(Text("Score"));
            int last = 0;
            for (int f = 1; f <= 10; ++f) {
                const std::string total = Text("Total" + std::to_string(f));
                if (total.empty()) continue;
                ASSERT_GE(std::stoi(total), last) << "game " << game << " press " << press;
                last = std::stoi(total);
            }
            ASSERT_LE(last, score) << "game " << game << " press " << press;
        }
    }
}

TEST_F(ScoreCalFixture, OpenTenthStopsTheReplayAfterItsSecondRoll) {
    Rolls("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 3 4");
    EXPECT_EQ(Screen().Round(), 19);
    EXPECT_EQ(Text("Score"), "7");
    EXPECT_EQ(Colour("10-2"), host::kBlue);
    EXPECT_EQ(Colour("10-3"), host::kBlack);
}

TEST_F(ScoreCalFixture, StaleSecondRollIsShownAndScoredAsStored) {
    Tap("3 N / N");  // 3 and a spare of 7
    EXPECT_EQ(Text("1-2"), "/");
    Tap("B B 8 N");  // back to the first roll, which becomes 8
    EXPECT_EQ(Screen().Round(), 1);
    EXPECT_EQ(Text("1-2"), "7") << "the old second roll stays until it is typed over";
    EXPECT_EQ(Text("Score"), "15");
    EXPECT_EQ(ShownKeys(), (std::vector<std::string>{"Btn0", "Btn1", "BtnS"}));
    Tap("/");
    EXPECT_EQ(Text("1-2"), "/");
    EXPECT_EQ(Text("Score"), "10");
}

TEST_F(ScoreCalFixture, ResetStartsAFreshSheet) {
    Rolls("X X 5");
    const auto first = play->Game().Context().Interstitial(screens::AdSlot::ScoreCal);
    play->Press("ResetBtn");
    play->Frames(1);
    ASSERT_EQ(play->Game().ScreenName(), "ScoreCal");
    EXPECT_EQ(Screen().Round(), 0);
    EXPECT_EQ(Text("1-1"), "0");
    EXPECT_EQ(Text("2-1"), "");
    EXPECT_EQ(Text("Score"), "0");
    EXPECT_EQ(Text("Total1"), "");
    EXPECT_NE(play->Game().Context().Interstitial(screens::AdSlot::ScoreCal), first)
        << "every opening requests its own advert";
}

TEST_F(ScoreCalFixture, BackKeyReturnsToTheMenuWithItsAdvert) {
    play->Back();
    ASSERT_EQ(play->Game().ScreenName(), "MainMenu");
    EXPECT_EQ(play->Game().Context().InitialCheck, screens::left_screen::kScoreCal);
    int shows = 0;
    for (const auto& c : play->Game().Advertising().Calls())
        shows += c.call == "show" && c.ad == 1;
    EXPECT_EQ(shows, 1) << "the menu shows the calculator's advert";
}

TEST_F(ScoreCalFixture, KeyboardTypesWhatTheKeypadOffers) {
    auto type = [this](const std::string& keys) {
        play->Backend().Script().Type(keys);
        play->Frames(1);
    };
    type("x");
    type("\n");
    type("3");
    type("\n");
    type("4");
    EXPECT_EQ(Text("Score"), "24");
    type("\n");
    type("6\n");  // two keys in one frame: 6, then Next
    EXPECT_EQ(Screen().Round(), 5);
    type("7");  // 6 + 7 does not fit: not offered, not taken
    EXPECT_EQ(Screen().PinsOf(5), 0);
    type("X");
    EXPECT_EQ(Screen().PinsOf(5), 0) << "no strike on a second roll";
    type("/");
    EXPECT_EQ(Text("3-2"), "/");
    type("\b\b");
    EXPECT_EQ(Screen().Round(), 3) << "Backspace twice: back to frame 2's second roll";
    EXPECT_EQ(Text("Score"), "24") << "the replay runs to the roll being edited";
    type("5-");  // a dash is a miss, as on a paper sheet: it types over the 5
    EXPECT_EQ(Screen().PinsOf(3), 0);
    EXPECT_EQ(Text("2-2"), "0");
    EXPECT_EQ(Text("Score"), "16");
}

}  // namespace
}  // namespace vellary::calculator
