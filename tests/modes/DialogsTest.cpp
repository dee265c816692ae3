// The play screens' dialogs as a player meets them with the mouse, the keyboard and the gamepad:
// one at a time, the back key closing what is open first, the ring and Enter on the safe
// choice, "Start over" asking first, and the computer waiting while the leave panel is up.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PlayScreenFixture.h"
#include "lane/StrikeLine.h"
#include "modes/AIPlay.h"
#include "modes/PlayScreen.h"
#include "modes/SavedPlay.h"
#include "rules/Leave.h"

namespace vellary::modes {
namespace {

constexpr float kSevenPins = 0.6f;
constexpr float kGutter = 0.0f;

const char* const kPlayScreens[] = {"SinglePlay", "AIPlay", "DualPlay", "PartyPlay"};

// The screens whose players pick the stars before a match.
bool Picks(const std::string& screen) {
    return screen == "DualPlay" || screen == "PartyPlay";
}

class DialogsTest : public PlayScreenFixture {
  protected:
    DialogsTest() : PlayScreenFixture("dialogs") {}

    PlayScreen& Screen() { return *dynamic_cast<PlayScreen*>(G().Game().Controller()); }
    lane::ThrowController& Throw() override { return Screen().Throw(); }

    // The screen opened by a player who has been there before, its game started: the pair
    // picks its stars and starts.
    void Start(const std::string& screen) {
        Write("/Initial.txt", "0");
        Write("/A_Initial.txt", "0");
        Write("/D_Initial.txt", "0");
        Write("/P_Initial.txt", "0");
        Open(screen);
        if (Picks(screen)) G().Press("Start");
        ASSERT_TRUE(Throw().StartChk) << screen;
    }
    // The dialogs shown, by tag or name: the whole screen, not the one under test.
    // The screen on top: a pushed one (the tutorial's pages), or the screen's own.
    host::UiTree& Top() { return G().Game().PushedUi() ? *G().Game().PushedUi() : Ui(); }
    std::vector<std::string> ShownDialogs() {
        std::vector<std::string> shown;
        for (const host::UiElement& e : Top().Elements())
            if (e.modal && Top().IsShown(e.id)) shown.push_back(e.tag.empty() ? e.name : e.tag);
        return shown;
    }
    std::string Focus() {
        const host::UiElement* e = Top().Get(Top().Focused());
        return e ? e->name : "";
    }
    void Pad(host::PadButton b) {
        G().Backend().Script().Pad(b);
        G().Frames(1);
    }
    void Keys(const std::string& keys) {
        G().Backend().Script().Type(keys);
        G().Frames(1);
    }
    // Gutter balls to the game's end, whoever throws; with openPanel the leave panel opens while
    // the last ball rolls. False when the game did not end.
    bool PlayToTheEnd(bool openPanel) {
        const bool match = dynamic_cast<MatchScreen*>(&Screen()) != nullptr;
        bool opened = false;
        for (int frame = 0; frame < 60 * 60 * 30 && Throw().FireCnt < 4; ++frame) {
            auto* ms = dynamic_cast<MatchScreen*>(&Screen());
            const bool lastPlayer =
                !match || (ms && ms->Game().Record().PlayOrder + 1 ==
                                     static_cast<int>(ms->Game().Record().Players.size()));
            // The computer's tenth frame may earn a bonus ball: the panel is answered and opens
            // again over its next one.
            if (opened && Throw().FireCnt <= 2) {
                G().Press("ReturnClk");
                opened = false;
            }
            if (openPanel && !opened && Throw().FireCnt == 3 && Throw().Rolls().GameRound() >= 19 &&
                lastPlayer) {
                G().Press("Leave");
                opened = Shown("Cancel");
            }
            if (Throw().FireCnt <= 2 && PlayerOnTurn())
                Launch(0.5f, kGutter, 0.5f);
            else
                G().Frames(1);
        }
        return Throw().FireCnt >= 4 && (!openPanel || opened);
    }
    bool PlayerOnTurn() {
        auto* ai = dynamic_cast<AIPlay*>(&Screen());
        return !ai || !ai->Game().Record().PlayOrder;
    }
};

TEST_F(DialogsTest, AGameThatEndsUnderTheLeavePanelClosesItBeforeItsResultShows) {
    for (const char* screen : kPlayScreens) {
        SCOPED_TRACE(screen);
        Start(screen);
        ASSERT_TRUE(PlayToTheEnd(true));
        G().Frames(2);
        EXPECT_EQ(ShownDialogs(), std::vector<std::string>{"Result"});
        EXPECT_FALSE(Throw().CancelChk) << "a closed panel keeps no touch to itself";
    }
}

// The result covers the lane, and offers the finished sheet to look at and the last roll again.
TEST_F(DialogsTest, TheResultCoversTheLaneAndOffersTheSheetAndTheReplay) {
    for (const char* screen : kPlayScreens) {
        SCOPED_TRACE(screen);
        Start(screen);
        ASSERT_TRUE(PlayToTheEnd(false));
        G().Frames(2);
        ASSERT_EQ(ShownDialogs(), std::vector<std::string>{"Result"});
        // Nothing of the last throw stands behind it, and the backdrop hides the lane.
        const char* const lane[] = {"Wind",    "WindDirection", "Direction", "Spin",
                                    "SpinPos", "StrikeMsg",     "SpareMsg",  "BadMsg",
                                    "PoorMsg", "OkayMsg",       "AlmostMsg", "Bonus"};
        for (const char* tag : lane)
            EXPECT_FALSE(Shown(tag)) << tag;
        EXPECT_GE(Ui().GetColor(Tag("Result")).a, 0.8f);

        const std::string lastCell = Text("10-2");
        G().Press("ResultSheet");
        EXPECT_TRUE(Throw().BoardChk);
        EXPECT_TRUE(ShownDialogs().empty()) << "the sheet stands in the result's place";
        EXPECT_EQ(Ui().GetColor(Tag("ScoreBoard")).a, 1.0f);
        EXPECT_EQ(Ui().GetColor(Tag("10-2")).a, 1.0f);
        EXPECT_EQ(Text("10-2"), lastCell);
        Tap();
        G().Frames(1);
        EXPECT_FALSE(Throw().BoardChk);
        EXPECT_EQ(ShownDialogs(), std::vector<std::string>{"Result"});
        EXPECT_GE(Throw().FireCnt, 4) << "the sheet is only looked at";

        G().Press("ResultReplay");
        G().Frames(1);
        EXPECT_EQ(G().Game().PushedName(), "Replay");
        G().Touch(360, 700);
        G().Frames(2);
        EXPECT_EQ(G().Game().PushedName(), "");
        EXPECT_EQ(ShownDialogs(), std::vector<std::string>{"Result"});
    }
}

TEST_F(DialogsTest, StartOverAsksFirstAndIsStyledAsTheDestructiveChoice) {
    for (const char* screen : kPlayScreens) {
        SCOPED_TRACE(screen);
        Start(screen);
        Aim(0.5f, kSevenPins, 0.5f);
        ASSERT_GT(Throw().Rolls().GameRound(), 0);
        const std::int32_t round = Throw().Rolls().GameRound();
        G().Press("Leave");
        G().Press("CancelYes");
        EXPECT_EQ(ShownDialogs(), std::vector<std::string>{"StartOver"})
            << "the question stands in the leave panel's place";
        EXPECT_EQ(Throw().Rolls().GameRound(), round) << "nothing is dropped before the answer";
        EXPECT_NE(Text("StartOverLine").find("will be lost"), std::string::npos);
        // The ring and Enter go to the safe choice; the destructive one is plain, in amber.
        Pad(host::PadButton::Down);
        EXPECT_EQ(Focus(), "StartOverNo");
        const host::UiElement* yes = Ui().Get(Ui().FindByName("StartOverYes"));
        const host::UiElement* no = Ui().Get(Ui().FindByName("StartOverNo"));
        EXPECT_FALSE(yes->isDefault);
        EXPECT_TRUE(no->isDefault);
        EXPECT_NE(yes->color, no->color) << "not in the safe button's accent";
        EXPECT_EQ(yes->textColor, (host::Color{1, 0.69f, 0.13f, 1}));
        Keys("\n");
        EXPECT_TRUE(ShownDialogs().empty());
        EXPECT_EQ(Throw().Rolls().GameRound(), round) << "Keep playing keeps the game";
        EXPECT_EQ(Focus(), "") << "the ring goes away once it has answered the panel";

        G().Press("Leave");
        G().Press("CancelYes");
        G().Press("StartOverYes");
        EXPECT_TRUE(ShownDialogs().empty());
        EXPECT_EQ(Throw().Rolls().GameRound(), 0) << "a new game";
        EXPECT_EQ(Text(std::string(screen) == "SinglePlay" ? "Score" : "Score1"), "0");
    }
}

TEST_F(DialogsTest, TheBackKeyClosesTheSheetThenThePanelBeforeAnythingElse) {
    for (const char* screen : kPlayScreens) {
        SCOPED_TRACE(screen);
        Start(screen);
        G().Press("ShowBoard");
        ASSERT_TRUE(Throw().BoardChk);
        G().Back();
        EXPECT_FALSE(Throw().BoardChk) << "the sheet closes first";
        EXPECT_TRUE(ShownDialogs().empty());
        G().Back();
        EXPECT_EQ(ShownDialogs(), std::vector<std::string>{"Cancel"});
        G().Back();
        EXPECT_TRUE(ShownDialogs().empty()) << "the open panel closes";
        G().Press("Leave");
        G().Press("CancelYes");
        Pad(host::PadButton::B);
        G().Frames(1);
        EXPECT_TRUE(ShownDialogs().empty()) << "B closes the question too";
        EXPECT_EQ(G().Game().ScreenName(), screen);
        // The ring that asked to start over does not come back on it when the panel reopens.
        G().Back();
        Pad(host::PadButton::Next);
        Pad(host::PadButton::Next);
        ASSERT_EQ(Focus(), "CancelYes");
        Keys("\n");
        ASSERT_EQ(ShownDialogs(), std::vector<std::string>{"StartOver"});
        G().Back();
        G().Back();
        ASSERT_EQ(ShownDialogs(), std::vector<std::string>{"Cancel"});
        EXPECT_EQ(Focus(), "");
        Pad(host::PadButton::Down);
        EXPECT_EQ(Focus(), "ReturnClk");
        G().Back();
    }
}

TEST_F(DialogsTest, TheRingAndEnterStartOnEachDialogsSafeChoice) {
    struct Case {
        const char* screen;
        // What the screen finds: "" a first visit, "seen" a player who has seen the tutorial,
        // "saved" a saved game.
        const char* files;
        const char* dialog;
        const char* safe;
    };
    const std::vector<Case> cases = {{"SinglePlay", "", "Start1", "Next1"},
                                     {"SinglePlay", "saved", "Continue", "ContinueYes"},
                                     {"AIPlay", "saved", "Continue", "ContinueYes"},
                                     {"DualPlay", "saved", "Continue", "ContinueYes"},
                                     {"DualPlay", "seen", "SelectStar", "Start"},
                                     {"PartyPlay", "seen", "SelectStar", "Start"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.dialog);
        if (std::string(c.files) == "saved") {
            Start(c.screen);
            Aim(0.5f, kSevenPins, 0.5f);
            G().Press("Leave");
            G().Press("CancelNo");
        }
        if (std::string(c.files) == "seen") Write("/Initial.txt", "0");
        Open(c.screen);
        ASSERT_EQ(ShownDialogs(), std::vector<std::string>{c.dialog});
        Pad(host::PadButton::Down);
        EXPECT_EQ(Focus(), c.safe) << "the first Down";
        Top().ClearFocus();
        Pad(host::PadButton::Next);
        EXPECT_EQ(Focus(), c.safe) << "the first Tab";
        // With no ring up, Enter presses it.
        Top().ClearFocus();
        Keys(" ");
        EXPECT_NE(ShownDialogs(), std::vector<std::string>{c.dialog});
        EXPECT_EQ(dynamic_cast<SavedPlay&>(Screen()).ContinueChk,
                  std::string(c.dialog) == "Continue");
        std::filesystem::remove_all(Data());
    }
}

TEST_F(DialogsTest, AfterTheRingHasPressedReplaySpaceThrowsAgain) {
    Start("SinglePlay");
    Aim(0.5f, kSevenPins, 0.5f);
    ASSERT_TRUE(Shown("ReplayBtn"));
    for (int i = 0; i < 4 && Focus() != "ReplayBtnClk"; ++i)
        Pad(host::PadButton::Next);
    ASSERT_EQ(Focus(), "ReplayBtnClk");
    Keys("\n");
    ASSERT_EQ(G().Game().PushedName(), "Replay");
    G().Touch(360, 700);
    G().Frames(2);
    ASSERT_EQ(G().Game().PushedName(), "");
    EXPECT_EQ(Focus(), "");
    Keys(" ");
    EXPECT_EQ(G().Game().PushedName(), "") << "Space opened the replay again";
    EXPECT_EQ(Throw().FireCnt, 1) << "Space is a throw step";
}

TEST_F(DialogsTest, TheComputerWaitsWhileTheLeavePanelIsUp) {
    Start("AIPlay");
    AIPlay& ai = dynamic_cast<AIPlay&>(Screen());
    Aim(0.5f, kSevenPins, 0.5f);
    Aim(0.5f, 0.5f, 0.5f);
    for (int i = 0; i < 600 && !ai.Game().Record().PlayOrder; ++i)
        G().Frames(1);
    ASSERT_TRUE(ai.Game().Record().PlayOrder) << "the computer's turn";
    ASSERT_EQ(Throw().FireCnt, 0);
    G().Press("Leave");
    const float spin = Throw().Spin;
    G().Seconds(20);
    EXPECT_EQ(Throw().FireCnt, 0) << "no meter stopped behind the panel";
    EXPECT_EQ(Throw().Spin, spin) << "the meters hold";
    EXPECT_EQ(Throw().Rolls().GameRound(), 0);
    G().Press("ReturnClk");
    G().Seconds(30);
    EXPECT_GT(Throw().Rolls().GameRound(), 0) << "once answered, the computer plays on";

    // A ball already rolling finishes behind the panel.
    for (int i = 0; i < 60 * 120 && !(Throw().FireCnt == 3 && ai.Game().Record().PlayOrder); ++i) {
        if (Throw().FireCnt <= 2 && PlayerOnTurn())
            Launch(0.5f, kGutter, 0.5f);
        else
            G().Frames(1);
    }
    ASSERT_EQ(Throw().FireCnt, 3);
    const std::int32_t rolling = Throw().Rolls().GameRound();
    G().Press("Leave");
    G().Seconds(9);
    EXPECT_NE(Throw().Rolls().GameRound(), rolling) << "the rolling ball was counted";
}

// The tutorial shows on the first visit of whichever play screen a new player opens first, and
// on no play screen after it has been passed.
TEST_F(DialogsTest, TheFirstPlayScreenOpenedTeachesTheThrowOnce) {
    for (const char* first : kPlayScreens) {
        SCOPED_TRACE(first);
        std::filesystem::remove_all(Data());
        {
            // On top before the first frame is drawn: the game under it never flashes up.
            app::GameOptions options;
            options.firstScreen = first;
            options.dataDirectory = Data().string();
            testsupport::HeadlessGame fresh(std::move(options));
            EXPECT_EQ(fresh.Game().PushedName(), "Tutorial");
            EXPECT_EQ(fresh.Backend().Draws(), 0);
        }
        std::filesystem::remove_all(Data());
        Open(first);
        ASSERT_EQ(G().Game().PushedName(), "Tutorial");
        EXPECT_EQ(ShownDialogs(), std::vector<std::string>{"Start1"});
        for (int page = 0; page < 3; ++page)
            Keys("\n");
        G().Frames(1);
        EXPECT_EQ(G().Game().PushedName(), "") << "Enter walks the pages and closes them";
        for (const char* next : kPlayScreens) {
            SCOPED_TRACE(next);
            Open(next);
            G().Frames(1);
            EXPECT_EQ(G().Game().PushedName(), "");
            for (const std::string& dialog : ShownDialogs())
                EXPECT_EQ(dialog.rfind("Start", 0), std::string::npos) << "taught again";
        }
    }
}

// Behind the continue prompt the top bar names the saved game: its frame, its score and its
// level, not a new game's zeros.
TEST_F(DialogsTest, BehindTheContinuePromptTheTopBarShowsTheSavedGame) {
    for (const char* screen : kPlayScreens) {
        SCOPED_TRACE(screen);
        std::filesystem::remove_all(Data());
        Write("/Initial.txt", "0");
        Open(screen);
        const bool dual = Picks(screen);
        if (dual) {
            G().Press("Plus");
            G().Press("Plus");
            G().Press("Start");
        }
        while (Throw().Rolls().GameRound() < 4 || dynamic_cast<SavedPlay&>(Screen()).ResultChk) {
            if (Throw().FireCnt <= 2 && PlayerOnTurn())
                Aim(0.5f, kSevenPins, 0.5f);
            else
                G().Frames(1);
        }
        const std::string scoreTag = std::string(screen) == "SinglePlay" ? "Score" : "Score1";
        const std::string score = Text(scoreTag);
        const std::string frame = "Frame " + std::to_string(Throw().Rolls().GameRound() / 2 + 1);
        const std::string stars = Text("Star");
        ASSERT_NE(score, "0");
        G().Press("Leave");
        G().Press("CancelNo");
        Open(screen);
        ASSERT_EQ(ShownDialogs(), std::vector<std::string>{"Continue"});
        G().Frames(30);
        EXPECT_EQ(Text(scoreTag), score);
        EXPECT_EQ(Text("Frame"), frame);
        EXPECT_TRUE(Shown("Frame"));
        EXPECT_EQ(Text("Star"), stars) << "the saved game's level";
        G().Press("ContinueNoBtn");
        if (dual) {
            EXPECT_EQ(Text("Star"), "\u2605") << "the picker's level for a new match";
        }
        EXPECT_EQ(Text(scoreTag), "0") << "a new game's top bar once the prompt is answered";
    }
}

}  // namespace
}  // namespace vellary::modes

namespace vellary::modes {
namespace {

// After each ball, until the next throw, the pin diagram shows the pins it left: filled while
// standing, faint once down; with the sheet open too, the result's included.
TEST_F(DialogsTest, ThePinDiagramShowsTheLastBallsLeaveUntilTheNextThrow) {
    for (const char* screen : kPlayScreens) {
        SCOPED_TRACE(screen);
        Start(screen);
        EXPECT_FALSE(Shown("PinDiagram")) << "no ball yet";
        Aim(0.5f, kSevenPins, 0.5f);
        ASSERT_EQ(Throw().Rolls().GameRound() % 2, 1) << "pins should stand";
        ASSERT_TRUE(Shown("PinDiagram"));
        int standing = 0;
        for (int n = 1; n <= 10; ++n) {
            const host::Element pin =
                Screen().GetLane().Pin[static_cast<std::size_t>(rules::SpotOf(n))];
            const bool up = G().Game().Physics().IsActive(pin);
            standing += up ? 1 : 0;
            EXPECT_EQ(Ui().GetColor(Tag("PinSpot" + std::to_string(n))),
                      up ? PlayScreen::kPinStanding : PlayScreen::kPinDown)
                << "pin " << n;
        }
        EXPECT_GT(standing, 0);
        EXPECT_LT(standing, 10);
        G().Press("ShowBoard");
        EXPECT_TRUE(Shown("PinDiagram")) << "with the open sheet";
        Tap();
        // The frame's second ball: the first ball's pins count as down, not as standing.
        Aim(0.5f, kGutter, 0.5f);
        if (PlayerOnTurn() && Throw().FireCnt <= 2) {
            int filled = 0;
            for (int n = 1; n <= 10; ++n)
                filled +=
                    Ui().GetColor(Tag("PinSpot" + std::to_string(n))) == PlayScreen::kPinStanding
                        ? 1
                        : 0;
            EXPECT_EQ(filled, standing) << "a gutter ball leaves what the first ball left";
        }
        if (PlayerOnTurn()) {
            Launch(0.5f, 0.5f, 0.5f);
            G().Frames(2);
            EXPECT_FALSE(Shown("PinDiagram")) << "the next throw rolls";
        }
        ASSERT_TRUE(PlayToTheEnd(false));
        G().Frames(2);
        EXPECT_FALSE(Shown("PinDiagram")) << "under the result";
        G().Press("ResultSheet");
        EXPECT_TRUE(Shown("PinDiagram")) << "the finished sheet's last ball";
    }
}

// After a frame's second ball the diagram shows what the frame left: a pin the first ball felled
// stays faint, though the lane stood it hidden at its spot for the second ball.
TEST_F(DialogsTest, ThePinDiagramAfterASecondBallKeepsTheFirstBallsPinsDown) {
    for (const char* screen : kPlayScreens) {
        SCOPED_TRACE(screen);
        Start(screen);
        Aim(0.5f, kSevenPins, 0.5f);
        ASSERT_EQ(Throw().Rolls().GameRound() % 2, 1) << "pins should stand";
        std::vector<bool> afterFirst;
        for (int n = 1; n <= 10; ++n)
            afterFirst.push_back(Ui().GetColor(Tag("PinSpot" + std::to_string(n))) ==
                                 PlayScreen::kPinStanding);
        Aim(0.5f, 0.5f, 0.5f);
        G().Frames(1);
        ASSERT_TRUE(Shown("PinDiagram"));
        for (int n = 1; n <= 10; ++n)
            if (!afterFirst[static_cast<std::size_t>(n - 1)]) {
                EXPECT_EQ(Ui().GetColor(Tag("PinSpot" + std::to_string(n))), PlayScreen::kPinDown)
                    << "pin " << n << " went down with the first ball";
            }
    }
}

// A strike lights the pins it felled in gold while its comment shows, and not with the sound
// off.
TEST_F(DialogsTest, AStrikeIsCelebratedWithTheSoundOnOnly) {
    for (const bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        bool struck = false;
        for (int aim = 0; aim < 60 && !struck; ++aim) {
            Start("SinglePlay");
            G().Game().Context().SoundOn = soundOn;
            const float direction = 0.5f + lane::StrikeLineOffset(0.5f) + 0.01f * (aim % 6 - 3);
            Launch(0.5f, direction, 0.1f * static_cast<float>(aim / 6));
            G().Seconds(6.5f);
            if (!Shown("StrikeMsg")) continue;
            struck = true;
            int gold = 0;
            for (const host::Element pin : Screen().GetLane().Pin)
                if (G().Game().Physics().GetColor(pin) == lane::ThrowController::kCelebrationGold)
                    ++gold;
            EXPECT_EQ(gold, soundOn ? 10 : 0);
            G().Seconds(2);
            for (const host::Element pin : Screen().GetLane().Pin)
                EXPECT_NE(G().Game().Physics().GetColor(pin),
                          lane::ThrowController::kCelebrationGold)
                    << "the next rack stands in its own colour";
        }
        EXPECT_TRUE(struck) << "no strike found on the strike line";
    }
}

}  // namespace
}  // namespace vellary::modes
