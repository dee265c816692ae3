// The settings screen, headless: the four links handed to the system, the share task's bridge
// calls in order with its two runs across the frame of the press, two presses giving two
// choosers, the task's steps, and the back key.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

#include "HeadlessGame.h"
#include "app/GameLoop.h"
#include "host/BuildSettings.h"
#include "host/headless/HeadlessBackend.h"
#include "menus/Setting.h"
#include "menus/ShareTask.h"
#include "screens/AdSlots.h"
#include "screens/AppContext.h"
#include "screens/InitialCheck.h"

namespace vellary::menus {
namespace {

// Presses the buttons of the settings screen and checks what reached the recorders: opened
// addresses, clipboard and Java bridge calls. A link goes straight to the system, while a share
// starts a task whose second run, at the end of the frame, makes the bridge calls and opens the
// mail link expected here. When the backend is told that it cannot open addresses, both end in a
// card with text to copy. Most tests share a fixture with a ready game; the one on frame order
// builds its own game and backend to look inside a single frame.
const std::string kMail =
    "mailto:?subject=Let%27s%20play%20Vellary%21&body=https%3A%2F%2Fexample.invalid%2Fvellary%"
    "2Fstore";

struct SettingFixture : ::testing::Test {
    void SetUp() override {
        app::GameOptions options;
        options.firstScreen = "Setting";
        play = std::make_unique<testsupport::HeadlessGame>(std::move(options));
        ASSERT_TRUE(play->Started()) << play->Game().LastError();
        play->Frames(1);
    }

    // Casting to a reference throws std::bad_cast when another screen is active, so this works
    // only while the settings screen is open.
    Setting& Screen() { return dynamic_cast<Setting&>(*play->Game().Controller()); }
    const std::vector<host::JavaCall>& Calls() { return play->Game().Bridge().Calls(); }
    // Counts over the whole life of the game, not since the last press. A constructor call is
    // recorded with an empty member, so "new" has to be matched against the kind of call instead.
    int CallsOf(const std::string& member) {
        int n = 0;
        for (const auto& c : Calls())
            n += c.member == member || (member == "new" && c.call == "new");
        return n;
    }
    const std::vector<std::string>& Urls() { return play->Game().SystemServices().OpenedUrls(); }
    host::UiTree& Ui() { return play->Game().Ui(); }
    bool Shown(const std::string& tag) { return Ui().IsShown(Ui().FindByTag(tag)); }
    std::string Text(const std::string& tag) { return Ui().Text(Ui().FindByTag(tag)); }

    std::unique_ptr<testsupport::HeadlessGame> play;
};

TEST_F(SettingFixture, LinksOpenTheirPagesAndTheScreenStays) {
    for (const char* button :
         {"HelpButtonClick", "MoreAppsButtonClick", "UpdateButtonClick", "PolicyButtonClick"})
        play->Press(button);
    EXPECT_EQ(Urls(), (std::vector<std::string>{Screen().HelpUrl, Screen().MoreAppsUrl,
                                                Screen().body, Screen().PrivacyUrl}));
    EXPECT_EQ(play->Game().ScreenName(), "Setting");
    EXPECT_EQ(Urls()[2], Screen().body) << "update and share: one listing";
    // The scene's table gives every link an address of its own.
    std::set<std::string> distinct(Urls().begin(), Urls().end());
    EXPECT_EQ(distinct.size(), 4u);
    for (const std::string& url : Urls())
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(Shown("LinkPanel")) << "the system opened them";
}

TEST_F(SettingFixture, ALinkTheSystemCannotOpenShowsItsAddressWithACopyButton) {
    play->Backend().SetOpensUrls(false);  // a desktop without a browser opener
    const std::vector<std::pair<const char*, std::string>> links = {
        {"HelpButtonClick", Screen().HelpUrl},
        {"MoreAppsButtonClick", Screen().MoreAppsUrl},
        {"UpdateButtonClick", Screen().body},
        {"PolicyButtonClick", Screen().PrivacyUrl}};
    for (const auto& [button, url] : links) {
        SCOPED_TRACE(button);
        play->Press(button);
        ASSERT_TRUE(Shown("LinkPanel"));
        EXPECT_EQ(Text("LinkText"), url);
        EXPECT_EQ(Text("CopyBtn"), "Copy");
        play->Press("CopyBtn");
        EXPECT_EQ(play->Game().SystemServices().ClipboardText(), url);
        EXPECT_EQ(Text("CopyBtn"), "Copied");
        play->Press("LinkClose");
        EXPECT_FALSE(Shown("LinkPanel"));
    }
}

// The address card covers the screen: a tap on the card, or on a link under it, changes
// nothing.
TEST_F(SettingFixture, TheAddressCardTakesEveryTouchUntilClosed) {
    play->Backend().SetOpensUrls(false);
    play->Press("HelpButtonClick");
    ASSERT_TRUE(Shown("LinkPanel"));
    for (const char* under : {"UpdateButtonClick", "ShareButtonClick", "PolicyButtonClick"})
        play->Press(under);
    play->Touch(360, 630);  // the card itself
    EXPECT_EQ(Text("LinkText"), Screen().HelpUrl);
    EXPECT_EQ(Urls(), std::vector<std::string>{Screen().HelpUrl}) << "only help was tried";
    play->Press("LinkClose");
    play->Press("PolicyButtonClick");
    EXPECT_EQ(Text("LinkText"), Screen().PrivacyUrl);
}

TEST_F(SettingFixture, AShareNoMailProgramCanTakeShowsItsTextToCopy) {
    play->Backend().SetOpensUrls(false);
    play->Press("ShareButtonClick");
    ASSERT_TRUE(Shown("LinkPanel"));
    // With no mail program to fill in separate fields, the card joins the subject and the body
    // with a line break into one text.
    const std::string text = Screen().subject + "\n" + Screen().body;
    EXPECT_EQ(Text("LinkText"), text);
    play->Press("CopyBtn");
    EXPECT_EQ(play->Game().SystemServices().ClipboardText(), text);
    EXPECT_EQ(Urls(), std::vector<std::string>{kMail}) << "the mail link was tried first";
}

// A clipboard that refuses the text: the button says so instead of "Copied", and the next
// press, once the clipboard takes it, says "Copied".
TEST_F(SettingFixture, ACopyTheClipboardRefusesSaysNotCopied) {
    play->Backend().SetOpensUrls(false);
    play->Backend().SetClipboardFails(true);
    play->Press("HelpButtonClick");
    play->Press("CopyBtn");
    EXPECT_EQ(Text("CopyBtn"), "Not copied");
    play->Frames(2);
    EXPECT_EQ(Text("CopyBtn"), "Not copied");
    play->Backend().SetClipboardFails(false);
    play->Press("CopyBtn");
    EXPECT_EQ(Text("CopyBtn"), "Copied");
}

// The opener started, then failed (no browser found, or the browser refused): the panel comes
// as it does when nothing could start, for each link and for the share's mail link.
TEST_F(SettingFixture, AnOpenerThatFailsAfterStartingShowsTheAddressToo) {
    play->Backend().SetUrlsFailLater(true);
    const std::string share = Screen().subject + "\n" + Screen().body;
    const std::vector<std::pair<const char*, std::string>> presses = {
        {"HelpButtonClick", Screen().HelpUrl},
        {"PolicyButtonClick", Screen().PrivacyUrl},
        {"ShareButtonClick", share}};
    for (const auto& [button, shown] : presses) {
        SCOPED_TRACE(button);
        play->Press(button);
        play->Frames(2);
        ASSERT_TRUE(Shown("LinkPanel"));
        EXPECT_EQ(Text("LinkText"), shown);
        play->Press("CopyBtn");
        EXPECT_EQ(play->Game().SystemServices().ClipboardText(), shown);
        play->Press("LinkClose");
    }
    // A failure that came while the player was on another screen does not greet the next visit.
    play->Press("PolicyButtonClick");
    play->Press("MenuBtn");
    play->Frames(1);
    play->Game().SystemServices().LoadScreen("Setting");
    play->Frames(2);
    ASSERT_EQ(play->Game().ScreenName(), "Setting");
    EXPECT_FALSE(Shown("LinkPanel"));
}

// The back key closes the panel, however long it is held; only the next press leaves.
TEST_F(SettingFixture, TheBackKeyClosesThePanelBeforeLeaving) {
    play->Backend().SetOpensUrls(false);
    play->Press("HelpButtonClick");
    ASSERT_TRUE(Shown("LinkPanel"));
    play->Backend().Script().SetBackKey(true);
    play->Frames(5);
    play->Backend().Script().SetBackKey(false);
    play->Frames(1);
    EXPECT_EQ(play->Game().ScreenName(), "Setting");
    EXPECT_FALSE(Shown("LinkPanel"));
    play->Back();
    EXPECT_EQ(play->Game().ScreenName(), "MainMenu");
}

// The file's text; "" when it is missing.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether the clip sounds at the end of what was recorded: played, and not muted since.
bool Heard(const host::RecordingAudio& sound, const std::string& clip) {
    return testsupport::Heard(sound,
                              [&clip](const host::SoundEvent& ev) { return ev.clip == clip; });
}

// The switches are kept, each in its own file, and a game started on that folder hears them:
// with both off the play screen's ball-ready sound and its music are silent; the music switched
// on in the middle is heard at once.
TEST_F(SettingFixture, TheSoundAndMusicSwitchesAreKeptAndHeardOnThePlayScreens) {
    EXPECT_EQ(Text("SoundState"), "On");
    EXPECT_EQ(Text("MusicState"), "On");
    EXPECT_EQ(Ui().Text(Ui().FindByTag("SoundSwitch")), "Sound");
    EXPECT_EQ(Ui().Text(Ui().FindByTag("MusicSwitch")), "Music");
    play->Press("SoundSwitch");
    EXPECT_EQ(Text("SoundState"), "Off");
    EXPECT_EQ(FileText(play->DataDirectory() + "/SoundOn.txt"), "0");
    EXPECT_FALSE(std::ifstream(play->DataDirectory() + "/MusicOn.txt"))
        << "each switch has its own file";
    play->Press("MusicSwitch");
    EXPECT_EQ(FileText(play->DataDirectory() + "/MusicOn.txt"), "0");

    app::GameOptions options;
    options.firstScreen = "SinglePlay";
    options.dataDirectory = play->DataDirectory();
    testsupport::HeadlessGame game(std::move(options));
    ASSERT_TRUE(game.Started());
    EXPECT_FALSE(game.Game().Context().SoundOn);
    game.Frames(1);  // the tutorial's pages come up over the lane
    for (const char* page : {"Next1", "Next2", "Next3"})
        game.Press(page);
    game.Frames(2);
    EXPECT_FALSE(Heard(game.Backend().Sound(), "BallReady"));
    EXPECT_FALSE(Heard(game.Backend().Sound(), "Music"));
    game.Game().Context().MusicOn = true;
    game.Frames(1);
    EXPECT_TRUE(Heard(game.Backend().Sound(), "Music"));
    EXPECT_FALSE(Heard(game.Backend().Sound(), "BallReady"));

    // Back on the settings the switches read as they were left; on again, the file says so.
    game.Game().SystemServices().LoadScreen("Setting");
    game.Frames(1);
    ASSERT_EQ(game.Game().ScreenName(), "Setting");
    EXPECT_EQ(game.Game().Ui().Text(game.Game().Ui().FindByTag("SoundState")), "Off");
    game.Press("SoundSwitch");
    EXPECT_EQ(FileText(play->DataDirectory() + "/SoundOn.txt"), "1");
}

// The two roll-watching switches start off with no file, are kept each in its own file when
// switched and heard by the game at once, and a game started on that folder reads them back on.
TEST_F(SettingFixture, TheRollWatchingSwitchesStartOffAndAreKept) {
    struct Case {
        const char* name;
        const char* label;
        bool screens::AppContext::*flag;
    };
    const Case cases[] = {{"QuickRolls", "Quick rolls", &screens::AppContext::QuickRolls},
                          {"FollowBall", "Follow the ball", &screens::AppContext::FollowBall}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name, file = play->DataDirectory() + "/" + name + ".txt";
        EXPECT_EQ(Ui().Text(Ui().FindByTag(name + "Switch")), c.label);
        EXPECT_EQ(Text(name + "State"), "Off");
        EXPECT_FALSE(play->Game().Context().*c.flag);
        play->Press(name + "Switch");
        EXPECT_EQ(Text(name + "State"), "On");
        EXPECT_EQ(FileText(file), "1");
        EXPECT_TRUE(play->Game().Context().*c.flag) << "heard at once";

        app::GameOptions options;
        options.firstScreen = "Setting";
        options.dataDirectory = play->DataDirectory();
        testsupport::HeadlessGame game(std::move(options));
        ASSERT_TRUE(game.Started());
        game.Frames(1);
        EXPECT_TRUE(game.Game().Context().*c.flag) << "read back";
        EXPECT_EQ(game.Game().Ui().Text(game.Game().Ui().FindByTag(name + "State")), "On");
        game.Press(name + "Switch");
        EXPECT_EQ(FileText(file), "0");
    }
}

// How to Play opens the game's own three pages over the settings; the last page's button, or
// the back key, closes them, and the settings are still there (the back key does not go on to
// leave them).
TEST_F(SettingFixture, HowToPlayOpensTheTutorialPagesOverTheSettings) {
    EXPECT_EQ(Ui().Text(Ui().FindByTag("HowToPlayBtn")), "How to Play");
    play->Press("HowToPlayBtn");
    ASSERT_EQ(play->Game().PushedName(), "Tutorial");
    EXPECT_TRUE(Urls().empty()) << "no outside page";
    const host::UiTree& pages = *play->Game().PushedUi();
    auto shown = [&pages](const char* tag) { return pages.IsShown(pages.FindByTag(tag)); };
    EXPECT_TRUE(shown("Start1") && !shown("Start2") && !shown("Start3"));
    play->Press("Next1");
    play->Press("Next2");
    EXPECT_TRUE(shown("Start3"));
    EXPECT_EQ(pages.Text(pages.FindByName("Next3")), "Done");
    play->Press("Back2");
    EXPECT_TRUE(shown("Start2"));
    play->Press("Next2");
    play->Press("Next3");
    EXPECT_EQ(play->Game().PushedName(), "");
    EXPECT_EQ(play->Game().ScreenName(), "Setting");

    play->Press("HowToPlayBtn");
    ASSERT_EQ(play->Game().PushedName(), "Tutorial");
    play->Backend().Script().SetBackKey(true);
    play->Frames(5);
    play->Backend().Script().SetBackKey(false);
    play->Frames(1);
    EXPECT_EQ(play->Game().PushedName(), "");
    EXPECT_EQ(play->Game().ScreenName(), "Setting");
    EXPECT_TRUE(Shown("HowToPlayBtn"));
}

TEST_F(SettingFixture, TheBackButtonDoesWhatTheBackKeyDoes) {
    play->Press("MenuBtn");
    ASSERT_EQ(play->Game().ScreenName(), "MainMenu");
    EXPECT_EQ(play->Game().Context().InitialCheck, screens::left_screen::kSetting);
}

TEST_F(SettingFixture, ShareBuildsTheIntentInOrderAndOpensTheChooser) {
    play->Press("ShareButtonClick");
    struct Expected {
        const char* call;
        const char* className;
        const char* member;
    };
    const char* intent = "android.content.Intent";
    const std::vector<Expected> expected = {
        {"new", intent, ""},
        {"getStatic", intent, "ACTION_SEND"},
        {"call", "", "setAction"},
        {"call", "", "setType"},
        {"getStatic", intent, "EXTRA_SUBJECT"},
        {"call", "", "putExtra"},
        {"getStatic", intent, "EXTRA_TEXT"},
        {"call", "", "putExtra"},
        {"getStatic", host::settings::kHostActivityClass, host::settings::kHostActivityField},
        {"callStatic", intent, "createChooser"},
        {"call", "", "startActivity"},
    };
    const auto& calls = Calls();
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i].call, expected[i].call) << i;
        EXPECT_EQ(calls[i].className, expected[i].className) << i;
        EXPECT_EQ(calls[i].member, expected[i].member) << i;
    }
    using V = host::JavaValue;
    const int intentId = calls[2].object;
    EXPECT_NE(intentId, 0);
    EXPECT_TRUE(calls[0].args.empty()) << "made with no constructor arguments";
    EXPECT_EQ(calls[2].args, (std::vector<V>{std::string("android.intent.action.SEND")}));
    EXPECT_EQ(calls[3].args, (std::vector<V>{std::string("text/plain")}));
    EXPECT_EQ(calls[5].args, (std::vector<V>{std::string("android.intent.extra.SUBJECT"),
                                             std::string("Let's play Vellary!")}));
    EXPECT_EQ(calls[7].args, (std::vector<V>{std::string("android.intent.extra.TEXT"),
                                             std::string(Screen().body)}));
    for (int i : {3, 5, 7})
        EXPECT_EQ(calls[i].object, intentId) << i;
    EXPECT_EQ(calls[9].args,
              (std::vector<V>{host::JavaObject{intentId}, std::string("Share Via")}));
    ASSERT_EQ(calls[10].args.size(), 1u);
    EXPECT_NE(std::get<host::JavaObject>(calls[10].args[0]).id, 0) << "the chooser";
    EXPECT_EQ(Urls(), std::vector<std::string>{kMail}) << "the desktop's chooser: a mail link";
}

// The window backend's place in the frame: the draw, between the screen's routine and the
// end-of-frame tasks.
class WatchedBackend : public host::HeadlessBackend {
  public:
    std::function<void()> onDraw;
    void Draw(const host::PhysicsScene& scene, const host::UiTree& ui) override {
        // The hook runs before the base class draws and may be empty, as it is in the frames
        // before the test sets it.
        if (onDraw) onDraw();
        HeadlessBackend::Draw(scene, ui);
    }
};

TEST(SettingShare, TwoRunsAcrossTheFrameOfThePress) {
    WatchedBackend backend;
    app::GameOptions options;
    options.firstScreen = "Setting";
    testsupport::TempDir dir{"share"};
    options.dataDirectory = dir / "data";
    app::GameLoop game(backend, options);
    ASSERT_EQ(game.ScreenName(), "Setting") << game.LastError();
    auto frame = [&] {
        backend.BeginFrame();
        game.Frame();
    };
    frame();
    const host::UiElement& share = *game.Ui().Get(game.Ui().FindButton("ShareButtonClick"));
    backend.Script().Down(share.pos.x, share.pos.y);
    frame();
    backend.Script().Up();  // the handler runs in the next frame, at the release
    std::size_t callsAtDraw = 99;
    backend.onDraw = [&] { callsAtDraw = game.Bridge().Calls().size(); };
    frame();
    EXPECT_EQ(callsAtDraw, 0u) << "the first run only waits for the frame's end";
    EXPECT_EQ(game.Bridge().Calls().size(), 11u) << "the second ran once the frame was drawn";
    EXPECT_EQ(game.SystemServices().OpenedUrls(), std::vector<std::string>{kMail});
    frame();
    EXPECT_EQ(game.Bridge().Calls().size(), 11u) << "the task ended after two runs";
}

TEST_F(SettingFixture, TwoQuickPressesOpenTheChooserTwice) {
    play->Press("ShareButtonClick");
    play->Press("ShareButtonClick");
    // Neither press is swallowed or merged with the other, even though they follow at once.
    EXPECT_EQ(CallsOf("createChooser"), 2);
    EXPECT_EQ(CallsOf("startActivity"), 2);
    EXPECT_EQ(Urls(), (std::vector<std::string>{kMail, kMail}));

    Screen().ShareButtonClick();  // two in one frame: two tasks, each with its own intent
    Screen().ShareButtonClick();
    // The direct calls only start the tasks; this frame carries them to their end. The counts
    // include the two earlier shares, hence 2 + 2 = 4.
    play->Frames(1);
    EXPECT_EQ(CallsOf("createChooser"), 4);
    EXPECT_EQ(CallsOf("new"), 4);
}

TEST_F(SettingFixture, ShareTaskStepsAndRefusesToStartOver) {
    // Built by hand and not given to the game, so it advances only when the test calls MoveNext.
    // Its step goes from 0 to 1 at the wait, then to -1 when finished.
    ShareTask task(Screen());
    EXPECT_EQ(task.Step(), 0);
    EXPECT_TRUE(task.MoveNext());
    EXPECT_EQ(task.Current(), host::TaskWait::EndOfFrame);
    EXPECT_EQ(task.Step(), 1);
    EXPECT_FALSE(task.MoveNext());
    EXPECT_EQ(task.Step(), -1);
    EXPECT_EQ(CallsOf("startActivity"), 1);
    EXPECT_FALSE(task.MoveNext()) << "a finished task does nothing more";
    EXPECT_EQ(CallsOf("startActivity"), 1);
    // A finished task cannot be rewound; sharing again takes a new task.
    EXPECT_THROW(task.Reset(), std::logic_error);

    ShareTask disposed(Screen());
    EXPECT_TRUE(disposed.MoveNext());
    // Disposing during the wait drops the second run: MoveNext then returns false, and the
    // startActivity count stays at the 1 made by the first task.
    disposed.Dispose();
    EXPECT_EQ(disposed.Step(), -1);
    EXPECT_FALSE(disposed.MoveNext());
    EXPECT_EQ(CallsOf("startActivity"), 1);
}

TEST_F(SettingFixture, BackKeyReturnsToTheMenuWithNoAdvert) {
    play->Back();
    ASSERT_EQ(play->Game().ScreenName(), "MainMenu");
    EXPECT_EQ(play->Game().Context().InitialCheck, screens::left_screen::kSetting);
    for (const auto& c : play->Game().Advertising().Calls())
        EXPECT_NE(c.call, "show");
}

}  // namespace
}  // namespace vellary::menus
