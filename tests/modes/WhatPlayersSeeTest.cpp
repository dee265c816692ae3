// What the play screens show a player beyond the score itself: every message inside the canvas
// at its largest, the top bar and the result agreeing after the last roll, the continue prompt
// naming the saved game with nothing of the new one behind it, the turn in the colour of
// whoever throws, and the outcomes in their own colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "MatchFixture.h"
#include "SinglePlayFixture.h"
#include "lane/CommentMsg.h"
#include "lane/LaneDef.h"
#include "lane/WindMsg.h"
#include "rules/MatchSaves.h"

namespace vellary::modes {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;
using Balls = std::vector<int>;

Balls Rep(int count, int pins) {
    return Balls(static_cast<std::size_t>(count), pins);
}

Balls Cat(Balls a, const Balls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A sheet of these balls, each its own pins, in the order they were bowled.
rules::ScoreSheet SheetOf(const Balls& balls) {
    rules::ScoreSheet sheet;
    for (int pins : balls)
        sheet.Bowl(sheet.NextRound(), pins);
    return sheet;
}

// What a leave writes of a player who bowled sheet: the score's values and the cells, by the
// names after prefix ("/" or "/A_") and cellPrefix ("/Score", "/A1_Score"); n is "" for the
// single player's names and the player's number in a match.
Files SheetFiles(const rules::ScoreSheet& sheet, const std::string& prefix,
                 const std::string& cellPrefix, const std::string& n) {
    const rules::PlayerScore s = sheet.Score();
    const std::string two = n.empty() ? "2" : n + "_2";
    Files f = {{prefix + "CurrentScore" + n + ".txt", std::to_string(s.CurrentScore)},
               {prefix + "Strike" + n + ".txt", std::to_string(s.Strike)},
               {prefix + "Spare" + n + ".txt", std::to_string(s.Spare)},
               {prefix + "StrikeBefore" + n + ".txt", s.StrikeBefore ? "1" : "0"},
               {prefix + "StrikeBefore" + two + ".txt", s.StrikeBefore2 ? "1" : "0"},
               {prefix + "SpareBefore" + n + ".txt", s.SpareBefore ? "1" : "0"}};
    const rules::ScoreMarks marks = sheet.Marks();
    for (int k = 0; k < 21; ++k)
        f.emplace_back(cellPrefix + std::to_string(k) + ".txt", marks[k]);
    return f;
}

// The index and the pins before the next ball of a sheet, as a leave writes them.
Files NextBallFiles(const rules::ScoreSheet& sheet, const std::string& prefix) {
    const int g = sheet.NextRound();
    const int before = g % 2 != 0 ? sheet.PinsOf(g - 1).value_or(0) : 0;
    return {{prefix + "GameRound.txt", std::to_string(g)},
            {prefix + "FallCntBefore.txt", std::to_string(before)}};
}

// Passed as the second of Aim's three values, with 0.5 for the others. The tests that use it need
// a throw that takes some pins; none of them checks that exactly seven fall.
constexpr float kSevenPins = 0.6f;
constexpr float kMargin = 24;  // px the look keeps clear at the canvas' edges

// How large an element grows. A pop-up grows as 1 + 0.25 t: the frame banners and the wind
// messages for 2 s, the roll comments from 5 s of the roll to its count. Everything else keeps
// the scale its scene gives it.
float LargestScale(const host::UiElement& e) {
    // With a roll of 8 s the comments grow for 3 s, so they end at 1 + 0.25 * 3 = 1.75. The
    // banners and wind messages below stop at 2 s, which is 1.5.
    for (const char* tag : lane::kCommentTags)
        if (e.tag == tag) return lane::ThrowController::PopUpScale(lane::kRollSeconds - 5);
    for (const char* tag : lane::kWindMessageTags)
        if (e.tag == tag) return lane::ThrowController::PopUpScale(2);
    // The length test keeps the top bar's plain "Frame" label out: only "Frame1" to "Frame10"
    // carry a number after the five letters, and only those are banners that grow.
    if (e.tag == "Bonus" || (e.tag.starts_with("Frame") && e.tag.size() > 5))
        return lane::ThrowController::PopUpScale(2);
    return e.scale;
}

// Edges in canvas pixels, with y growing upwards, so bottom is the smaller of the two heights.
struct Box {
    float left, bottom, right, top;
};

Box At(const host::UiElement& e, float scale) {
    // An element grows about its pivot, a fraction of its size, so pos stays put while the edges
    // move out. With pos.x 400, pivot.x 0.5, width 200 and scale 1.5, left is 400 - 150 = 250 and
    // right is 250 + 300 = 550.
    const float left = e.pos.x - e.pivot.x * e.size.x * scale;
    const float bottom = e.pos.y - e.pivot.y * e.size.y * scale;
    return {left, bottom, left + e.size.x * scale, bottom + e.size.y * scale};
}

bool Inside(const Box& b, float margin) {
    // Float rounding may put an element that touches the edge a hair outside it; a hundredth of a
    // pixel is forgiven on each side.
    constexpr float kSlack = 0.01f;
    return b.left >= margin - kSlack && b.bottom >= margin - kSlack &&
           b.right <= host::kCanvasWidth - margin + kSlack &&
           b.top <= host::kCanvasHeight - margin + kSlack;
}

// The names double as data: the fit test takes a name ending in "Play" to mean that the screen has
// messages and banners.
const char* const kScreens[] = {"MainMenu", "SinglePlay", "AIPlay", "DualPlay",
                                "MyRecord", "ScoreCal",   "Setting"};

// Each of the seven screens on a fresh install, as its first frame leaves it.
void ForEveryScreen(const std::function<void(const std::string&, const host::UiTree&)>& look) {
    for (const char* screen : kScreens) {
        SCOPED_TRACE(screen);
        // A new game is built for each screen, so nothing a previous screen did carries over. The
        // ASSERT below returns from this helper only: a screen that fails to start ends the loop,
        // and the calling test goes on with what it has gathered.
        app::GameOptions options;
        options.firstScreen = screen;
        testsupport::HeadlessGame game(std::move(options));
        ASSERT_TRUE(game.Started()) << game.Game().LastError();
        game.Frames(1);
        look(screen, game.Game().Ui());
    }
}

TEST(MessagesFit, EveryElementOfEveryScreenStaysOnTheCanvasAtItsLargest) {
    ForEveryScreen([](const std::string& screen, const host::UiTree& ui) {
        int growing = 0;
        for (const host::UiElement& e : ui.Elements()) {
            if (e.kind == host::UiKind::Sound) continue;
            // The scale is the one the element will reach, not the one it has now, so a message
            // that is still small or hidden on the first frame is judged at full size.
            const float scale = LargestScale(e);
            const std::string what = e.name + " at " + std::to_string(scale);
            EXPECT_TRUE(Inside(At(e, scale), 0)) << what << " leaves the canvas";
            // What grows (the messages and banners) keeps the look's margin at its largest.
            if (scale > 1) {
                ++growing;
                EXPECT_TRUE(Inside(At(e, scale), kMargin)) << what << " runs into the margin";
            }
        }
        // This works both ways: a play screen must have at least one growing element, and the
        // others must have none. Without it, a renamed tag would drop out of LargestScale and the
        // margin check would pass with nothing to look at.
        EXPECT_EQ(growing > 0, screen.ends_with("Play"))
            << "the play screens' messages and banners are checked";
    });
}

TEST(OneStarColour, EveryStarOnEveryScreenIsAmber) {
    constexpr host::Color kAmber{1, 0.69f, 0.13f, 1};
    // Counted across all the screens, so that the colour check cannot pass merely because no star
    // was found.
    int stars = 0;
    ForEveryScreen([&](const std::string&, const host::UiTree& ui) {
        for (const host::UiElement& e : ui.Elements()) {
            if (e.text.find("\u2605") == std::string::npos) continue;
            ++stars;
            // A text element is drawn in its own colour; for the other kinds the caption's colour
            // is held apart in textColor.
            EXPECT_EQ(e.kind == host::UiKind::Text ? e.color : e.textColor, kAmber) << e.name;
        }
    });
    EXPECT_GE(stars, 5) << "the play screens' levels, the picker and the records' grade";
}

// The table above is what play does: over a roll, no element grows past it.
class GrowingInPlay : public PlayScreenFixture {
  protected:
    GrowingInPlay() : PlayScreenFixture("growing") {}
    // The test runs on two screens whose controllers are different classes, so the throw is looked
    // up from the current controller at each call. A stored reference would belong to the screen
    // opened before.
    lane::ThrowController& Throw() override {
        host::ScreenController* c = G().Game().Controller();
        if (auto* single = dynamic_cast<SinglePlay*>(c)) return single->Throw();
        return dynamic_cast<MatchScreen*>(c)->Throw();
    }
};

TEST_F(GrowingInPlay, NoElementGrowsPastItsLargestScaleDuringARoll) {
    Write("/Initial.txt", "0");
    for (const char* screen : {"SinglePlay", "AIPlay"}) {
        SCOPED_TRACE(screen);
        Open(screen);
        // Keeps the peak scale of each element by name over the whole roll, because a pop-up may
        // be gone again by the time the loop ends.
        std::map<std::string, float> largest;
        int grown = 0;
        auto look = [&] {
            for (const host::UiElement& e : Ui().Elements()) {
                // Hidden elements are left out of both the limit and the peaks, so only growth a
                // player can see counts towards the three expected below.
                if (!Ui().IsShown(e.id)) continue;
                float& seen = largest[e.name];
                seen = std::max(seen, e.scale);
                EXPECT_LE(e.scale, LargestScale(e) + 1e-4f) << e.name;
            }
        };
        // The frame banner, the wind message and the comment of one roll, frame by frame.
        for (int i = 0; i < 130; ++i) {
            // At 60 frames a second, 130 frames are a little over 2 s, long enough for a banner or
            // wind message to grow to its full 1.5.
            G().Frames(1);
            look();
        }
        for (int touch = 0; touch < 3; ++touch) {
            Tap();
            for (int i = 0; i < 100; ++i) {
                G().Frames(1);
                look();
            }
        }
        // The roll itself lasts 8 s, and the comment only starts to grow at its fifth second, so
        // the watch has to run through to the end.
        for (int i = 0; i < 8 * 60; ++i) {
            G().Frames(1);
            look();
        }
        // A scale above 1.3 means more than 1.2 s of growth at 0.25 a second.
        for (const auto& [name, scale] : largest)
            if (scale > 1.3f) ++grown;
        EXPECT_GE(grown, 3) << "a banner, a wind message and a comment grew";
    }
}

// --- The single-player screen -----------------------------------------------------------------

bool AnyBannerShown(host::UiTree& ui) {
    for (int i = 1; i <= 10; ++i)
        if (ui.IsShown(ui.FindByTag("Frame" + std::to_string(i)))) return true;
    return ui.IsShown(ui.FindByTag("Bonus"));
}

class SingleSees : public SinglePlayFixture {
  protected:
    // A game left after these balls, then the case's own files.
    void SaveGame(const Balls& balls, const Files& files = {}) {
        Write("/Initial.txt", "1");
        Write("/Initial2.txt", "0");
        Write("/Initial3.txt", "0");
        for (int k = 0; k < 10; ++k)
            Write("/Pin" + std::to_string(k) + ".txt", "1");
        const rules::ScoreSheet sheet = SheetOf(balls);
        for (const auto& [name, text] : SheetFiles(sheet, "/", "/Score", ""))
            Write(name, text);
        for (const auto& [name, text] : NextBallFiles(sheet, "/"))
            Write(name, text);
        for (const auto& [name, text] : files)
            Write(name, text);
    }
};

TEST_F(SingleSees, TheTopBarShowsTheLastRollOfTheGameAsTheResultDoes) {
    // A game saved at the tenth frame's second ball, after a first ball that took nothing.
    const Balls nine = {10, 10, 5, 5, 5, 5, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    SaveGame(nine);
    Open();
    G().Press("ContinueYesBtn");
    for (int rolls = 0; !Shown("Result") && rolls < 3; ++rolls)
        Aim(0.5f, kSevenPins, 0.5f);
    ASSERT_TRUE(Shown("Result"));
    ASSERT_NE(Text("ScoreNum"), std::to_string(SheetOf(nine).Score().CurrentScore))
        << "the last roll should take pins";
    EXPECT_EQ(Text("Score"), Text("ScoreNum"));
    EXPECT_EQ(Text("StrikeNum"), Text("StrikeNum2"));
    EXPECT_EQ(Text("SpareNum"), Text("SpareNum2"));
    EXPECT_EQ(Text("BoardScore"), Text("ScoreNum"));
}

TEST_F(SingleSees, TheContinuePromptNamesTheSavedGameAndNoNewBannerShowsBehindIt) {
    // Frame 5's second ball, three pins down after its first.
    SaveGame({9, 0, 9, 0, 9, 0, 9, 1, 3},
             {{"/Pin0.txt", "0"}, {"/Pin4.txt", "0"}, {"/Pin8.txt", "0"}});
    Open();
    ASSERT_TRUE(Shown("Continue"));
    EXPECT_EQ(Text("ContinueGame"), "Frame 5, roll 2 \u00B7 Score 43");
    for (int i = 0; i < 150; ++i) {
        G().Frames(1);
        ASSERT_FALSE(AnyBannerShown(Ui())) << "frame " << i;
    }
    G().Press("ContinueYesBtn");
    G().Frames(2);
    EXPECT_EQ(Text("Score"), "43");
    EXPECT_EQ(Text("Frame"), "Frame 5");
    EXPECT_TRUE(Shown("Frame")) << "the second ball of frame 5 shows its frame in the top bar";
}

TEST_F(SingleSees, StrikesAndSparesOnTheOpenSheetAreInTheAccentColour) {
    SaveGame({10, 7, 3});
    Open();
    G().Press("ContinueYesBtn");
    G().Frames(2);
    G().Press("ShowBoard");
    EXPECT_EQ(Ui().GetColor(Tag("1-1")), ScoreBoard::kMarkOpen);
    EXPECT_EQ(Ui().GetColor(Tag("2-2")), ScoreBoard::kMarkOpen);
    EXPECT_EQ(Ui().GetColor(Tag("2-1")), ScoreBoard::kTextOpen) << "a count in the text colour";
    Tap();  // closes the board
    EXPECT_EQ(Ui().GetColor(Tag("1-1")).a, 0);
}

// --- The matches --------------------------------------------------------------------------------

class MatchSees : public MatchFixture {
  protected:
    // set: "A" or "D"; files by their names after the set's prefix.
    void SaveMatch(const std::string& set, const Files& files) {
        // A whole set as a leave writes it: every value file, then the case's own values.
        const rules::MatchFiles& names = set == "A" ? rules::AIPlayFiles() : rules::DualPlayFiles();
        for (const rules::SavedFile* file : names.FinishedOrder())
            Write(file->name, "0");
        if (names.Level) Write(names.Level->name, "1");
        Write("/" + set + "_Initial.txt", "1");
        Write("/" + set + "_Initial2.txt", "0");
        Write("/" + set + "_Initial3.txt", "0");
        // Every value of the set, as a leave writes them all; the case's own files follow.
        for (const char* name :
             {"BackCnt", "GameRound", "FallCntBefore", "CurrentScore1", "CurrentScore2", "Strike1",
              "Strike2", "Spare1", "Spare2", "StrikeBefore1", "StrikeBefore1_2", "StrikeBefore2",
              "StrikeBefore2_2", "SpareBefore1", "SpareBefore2", "PlayOrder"})
            Write("/" + set + "_" + name + ".txt", "0");
        if (set == "D") Write("/D_Level.txt", "1");
        for (int k = 0; k < 10; ++k)
            Write("/" + set + "_Pin" + std::to_string(k) + ".txt", "1");
        for (const auto& [name, text] : files)
            Write("/" + set + "_" + name, text);
    }
    // A match left after each player's balls, on onTurn's turn (0 the first), then the case's
    // own files.
    void SaveMatch(const std::string& set, const std::vector<Balls>& balls, int onTurn,
                   const Files& files = {}) {
        Files all = {{"PlayOrder.txt", std::to_string(onTurn)}};
        SaveMatch(set, all);
        for (std::size_t p = 0; p < balls.size(); ++p) {
            const rules::ScoreSheet sheet = SheetOf(balls[p]);
            const std::string n = std::to_string(p + 1);
            for (const auto& [name, text] :
                 SheetFiles(sheet, "/" + set + "_", "/" + set + n + "_Score", n))
                Write(name, text);
            if (static_cast<int>(p) == onTurn)
                for (const auto& [name, text] : NextBallFiles(sheet, "/" + set + "_"))
                    Write(name, text);
        }
        for (const auto& [name, text] : files)
            Write("/" + set + "_" + name, text);
    }
};

TEST_F(MatchSees, TheTopBarShowsTheLastRollOfTheMatchAsTheResultDoes) {
    for (const char* screen : {"AIPlay", "DualPlay"}) {
        SCOPED_TRACE(screen);
        const std::string set = screen == std::string("AIPlay") ? "A" : "D";
        // Player 2's tenth frame, second ball, after a first ball that took nothing.
        const Balls second = Cat(Rep(18, 3), {0});
        SaveMatch(set, {Rep(20, 4), second}, 1);
        Open(screen);
        G().Press("ContinueYesBtn");
        const bool computer = screen == std::string("AIPlay");
        for (int rolls = 0; !Shown("Result") && rolls < 3; ++rolls) {
            if (computer)
                UntilTurnChanges(40);
            else
                Aim(0.5f, kSevenPins, 0.5f);
        }
        ASSERT_TRUE(Shown("Result"));
        ASSERT_NE(Text("ScoreNum2"), std::to_string(SheetOf(second).Score().CurrentScore))
            << "the last roll should take pins";
        EXPECT_EQ(Text("Score1"), Text("ScoreNum1"));
        EXPECT_EQ(Text("Score2"), Text("ScoreNum2"));
        EXPECT_EQ(Text("BoardScore (1)"), Text("ScoreNum2"));

        // Each outcome in its own colour.
        const std::map<std::string, host::Color> colours = {{"Win", MatchScreen::kWinColor},
                                                            {"Lose", MatchScreen::kLoseColor},
                                                            {"Draw", MatchScreen::kDrawColor}};
        for (const char* win : {"Win1", "Win2"})
            EXPECT_EQ(Ui().GetColor(Tag(win)), colours.at(Text(win))) << Text(win);
    }
}

// The match test compares each label with these same constants, so it would still pass if two of
// them were equal.
TEST(MatchOutcomeColours, WinLoseAndDrawDiffer) {
    EXPECT_NE(MatchScreen::kWinColor, MatchScreen::kLoseColor);
    EXPECT_NE(MatchScreen::kWinColor, MatchScreen::kDrawColor);
    EXPECT_NE(MatchScreen::kLoseColor, MatchScreen::kDrawColor);
}

TEST_F(MatchSees, TheContinuePromptNamesTheSavedMatchAndNothingOfANewOneShowsBehindIt) {
    struct Case {
        const char* screen;
        std::vector<Balls> balls;
        int onTurn;
        const char* game;
        const char* turn;
        host::Color colour;
    };
    const std::vector<Case> cases = {
        {"AIPlay",
         {{4, 4, 4, 4, 4, 4, 4, 4, 5, 4}, {9, 0, 9, 0, 9, 0, 9, 1}},
         1,
         "You 41 \u00B7 Computer 37",
         "Frame 5, roll 1 \u00B7 Computer's turn",
         MatchScreen::kPlayer2Color},
        {"DualPlay",
         {Rep(21, 5), Cat(Rep(18, 0), {10})},
         1,
         "Player 1 150 \u00B7 Player 2 10",
         "Frame 10, roll 2 \u00B7 Player 2's turn",
         MatchScreen::kPlayer2Color},
        {"DualPlay",
         {{9, 0, 9, 0, 9, 1}, {9, 0, 9, 0, 9, 0}},
         0,
         "Player 1 28 \u00B7 Player 2 27",
         "Frame 4, roll 1 \u00B7 Player 1's turn",
         MatchScreen::kPlayer1Color},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        const std::string set = c.screen == std::string("AIPlay") ? "A" : "D";
        SaveMatch(set, c.balls, c.onTurn);
        Open(c.screen);
        ASSERT_TRUE(Shown("Continue"));
        EXPECT_EQ(Text("ContinueGame"), c.game);
        EXPECT_EQ(Text("ContinueTurn"), c.turn);
        EXPECT_EQ(Ui().GetColor(Tag("ContinueTurn")), c.colour);
        // One panel at a time: the star picker waits hidden under the prompt.
        EXPECT_FALSE(Shown("SelectStar"));
        for (int i = 0; i < 150; ++i) {
            G().Frames(1);
            ASSERT_FALSE(AnyBannerShown(Ui())) << "frame " << i;
            ASSERT_EQ(Text("Turn"), "") << "no turn before the match begins";
        }
    }
}

TEST_F(MatchSees, ANewMatchInsteadOfTheSavedOneBringsTheStarPickerBack) {
    SaveMatch("D", {Rep(10, 0), Rep(8, 0)}, 1);
    Open("DualPlay");
    ASSERT_TRUE(Shown("Continue"));
    EXPECT_FALSE(Shown("SelectStar"));
    G().Press("ContinueNoBtn");
    EXPECT_FALSE(Shown("Continue"));
    EXPECT_TRUE(Shown("SelectStar"));
    G().Press("Plus");
    G().Press("Start");
    EXPECT_FALSE(Shown("SelectStar"));
    EXPECT_EQ(Screen().Level, 2);
    EXPECT_EQ(Text("Turn"), "Player 1's turn");
}

TEST_F(MatchSees, ThePairsFirstStarPickerShowsNoTurnUntilTheMatchStarts) {
    Open("DualPlay");
    ASSERT_TRUE(Shown("SelectStar"));
    G().Frames(30);
    EXPECT_EQ(Text("Turn"), "") << "no turn before the match begins";
    // The two hands are tagged with arrow characters, and their text is the pointing hand, or
    // empty when it is not that side's turn.
    EXPECT_EQ(Text("\u2190"), "");
    EXPECT_EQ(Text("\u2192"), "");
    G().Press("Start");
    G().Frames(2);
    EXPECT_EQ(Text("Turn"), "Player 1's turn");
    EXPECT_EQ(Text("\u2190"), "\u261C");
}

TEST_F(MatchSees, WhoeverThrowsOwnsTheColourOfTheTurnLabelTheHandsAndTheMeters) {
    Open("AIPlay");
    auto expectTurn = [&](const char* label, host::Color colour, bool second) {
        EXPECT_EQ(Text("Turn"), label);
        EXPECT_EQ(Ui().GetColor(Tag("Turn")), colour);
        EXPECT_EQ(Ui().GetColor(Tag("SpinPos")), colour);
        const host::Color arrow = Ui().GetColor(Tag("Direction"));
        // The arrow's own alpha is replaced by 1, so a see-through arrow still matches as long as
        // its red, green and blue are the thrower's.
        EXPECT_EQ((host::Color{arrow.r, arrow.g, arrow.b, 1}), colour);
        EXPECT_EQ(Text("\u2190"), second ? "" : "\u261C");
        EXPECT_EQ(Text("\u2192"), second ? "\u261E" : "");
    };
    G().Frames(2);
    expectTurn("Your turn", MatchScreen::kPlayer1Color, false);
    Aim(0.5f, kSevenPins, 0.5f);
    // A strike hands the turn over at once; otherwise the player still has a second ball. Aiming
    // again without the check would fall in the computer's turn.
    if (!Record().PlayOrder) Aim(0.5f, 0.5f, 0.5f);
    ASSERT_TRUE(Record().PlayOrder);
    G().Frames(2);
    expectTurn("Computer's turn", MatchScreen::kPlayer2Color, true);
    // The hands are large enough to read at arm's length: the size of a banner's text.
    for (const char* hand : {"\u2190", "\u2192"})
        EXPECT_GE(Ui().Get(Tag(hand))->font, 64) << hand;
}

TEST_F(MatchSees, TheOpenBoardStaysUnderTheTopBar) {
    for (const char* screen : {"AIPlay", "DualPlay"}) {
        SCOPED_TRACE(screen);
        Open(screen);
        const host::UiElement* topBar = Ui().Get(Ui().FindByName("TopBar"));
        ASSERT_TRUE(topBar);
        for (const host::UiElement& e : Ui().Elements()) {
            // Sheet cells are recognised by a tag such as "2-1" or "10-2". The search for the dash
            // comes first, so tag[0] is read only when the tag is not empty.
            const bool onBoard =
                e.tag == "ScoreBoard" || e.name.starts_with("BoardDecor") ||
                e.tag.starts_with("Board") || e.tag.starts_with("Total") ||
                (e.tag.find('-') != std::string::npos && e.tag[0] >= '1' && e.tag[0] <= '9');
            if (!onBoard) continue;
            EXPECT_LE(e.Top(), topBar->Bottom()) << e.name << " reaches into the top bar";
            EXPECT_GE(e.Bottom(), 232) << e.name << " reaches into the bottom band";
        }
    }
}

}  // namespace
}  // namespace vellary::modes
