// The frame loop as both backends drive it: the lifecycle of a screen load, the order of a
// frame, refused loads that leave the game where it was, and the mended back key.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "HeadlessGame.h"
#include "ProbeScreen.h"
#include "app/GameLoop.h"
#include "host/headless/HeadlessBackend.h"

namespace vellary::app {
namespace {

using testing::Journal;

struct GameFixture : ::testing::Test {
    void SetUp() override {
        // The journal and ProbeScreen::next are shared by the tests of this program, so both are
        // reset first. This must come before the game is built: its constructor already loads
        // Probe, which writes its Create and Setup entries.
        Journal().clear();
        testing::ProbeScreen::next = "Other";
        play = std::make_unique<testsupport::HeadlessGame>(testing::ProbeOptions(dir / "data"));
        game = &play->Game();
        ASSERT_EQ(game->ScreenName(), "Probe") << game->LastError();
    }
    void Frames(int n) { play->Frames(n); }
    void Press(const std::string& button) { play->Press(button); }
    // The cast throws std::bad_cast when the current screen is not a ProbeScreen. A load replaces
    // the controller, so fetch the reference again after one rather than keeping it.
    testing::ProbeScreen& Probe() {
        return dynamic_cast<testing::ProbeScreen&>(*game->Controller());
    }

    host::HeadlessBackend& Backend() { return play->Backend(); }

    testsupport::TempDir dir{"game"};
    std::unique_ptr<testsupport::HeadlessGame> play;
    GameLoop* game = nullptr;
};

TEST_F(GameFixture, ScreenLoadDestroysTheOldScreenThenCreatesAndSetsUpTheNew) {
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Probe.Create", "Probe.Setup"}))
        << "created and set up before its first frame";
    EXPECT_TRUE(game->SystemServices().KeepingAwake());
    EXPECT_EQ(game->SystemServices().Width(), 720);
    EXPECT_EQ(game->SystemServices().Height(), 1280);
    Journal().clear();

    game->GetHost().system.LoadScreen("Other");
    EXPECT_EQ(game->ScreenName(), "Probe") << "the load waits for the end of the frame";
    // The first frame ends with the swap, the second gives Other its first Update. That is why
    // exactly one Other.Update closes the expected list.
    Frames(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Probe.Task", "Probe.~", "Other.Create",
                                                   "Other.Setup", "Other.Update"}))
        << "the frame's tasks run, then the old screen goes before the new one is made";
    EXPECT_EQ(game->ScreenName(), "Other");
    EXPECT_FALSE(game->Ui().FindByTag("Counter")) << "the old screen's UI is gone";
    EXPECT_TRUE(game->Ui().FindByTag("Label"));
    EXPECT_TRUE(game->Look().hasWorld);
    EXPECT_FALSE(game->Physics().StaticPieces().empty()) << "the lane is built for a world scene";
    EXPECT_EQ(game->Physics().CameraPosition(), (host::Vec3{0, 2, -5}));
    EXPECT_EQ(game->ScreenSerial(), 2);
}

TEST_F(GameFixture, ButtonHandlerRunsOnReleaseAndTheRoutineSeesTheSameTouch) {
    // A press spans two frames, Began in the first and Ended in the second. The frame numbers and
    // the time below follow from that: the sound carries frame 2, and the clock reads 2/60 s.
    Press("HitBtnClk");
    EXPECT_EQ(Probe().Hits, 1);
    EXPECT_EQ(Probe().Polled,
              (std::vector<host::TouchPhase>{host::TouchPhase::Began, host::TouchPhase::Ended}));
    EXPECT_EQ(game->Ui().Text(game->Ui().FindByTag("Counter")), "2");
    ASSERT_EQ(Backend().Sound().Events().size(), 1u);
    EXPECT_EQ(Backend().Sound().Events()[0].clip, "BallReady");
    EXPECT_EQ(Backend().Sound().Events()[0].frame, 2) << "played in the frame of the release";
    EXPECT_EQ(game->FrameCount(), 2);
    EXPECT_FLOAT_EQ(game->Time(), 2.0f / 60);
}

TEST_F(GameFixture, RefusedLoadsLeaveTheCurrentScreenWorking) {
    struct Case {
        const char* screen;
        const char* message;
    } cases[] = {{"Setting", "not built yet"},
                 {"Nowhere", "no screen named \"Nowhere\""},
                 {"Broken", "NoSuchBtnClk"}};
    for (const auto& c : cases) {
        // Errors add up over the cases, so the count is read again before each load. Asking for
        // exactly one more also catches a refusal that is reported twice.
        const int errors = game->ErrorCount();
        game->GetHost().system.LoadScreen(c.screen);
        // The request is acted on at the end of a frame, so without this step no error would have
        // been raised yet.
        Frames(1);
        EXPECT_EQ(game->ErrorCount(), errors + 1) << c.screen;
        EXPECT_NE(game->LastError().find(c.message), std::string::npos) << game->LastError();
        EXPECT_EQ(game->ScreenName(), "Probe") << c.screen;
    }
    // The name alone would not show that the old screen still works; a handled press proves that
    // its controller and its buttons are still joined.
    Press("HitBtnClk");
    EXPECT_EQ(Probe().Hits, 1) << "the probe still answers its buttons";
}

TEST_F(GameFixture, BackKeyHeldWhenAScreenOpensIsIgnoredUntilReleased) {
    // Probe leaves for Other while the key is held; Other is left for Probe at once, the key
    // still down. The same press must not take Probe away again.
    Backend().Script().SetBackKey(true);
    Frames(1);
    ASSERT_EQ(game->ScreenName(), "Other");
    game->GetHost().system.LoadScreen("Probe");
    Frames(1);
    ASSERT_EQ(game->ScreenName(), "Probe");
    // The key is still down here. If the game read it as a new press, Probe would leave for Other
    // within these frames.
    Frames(5);
    EXPECT_EQ(game->ScreenName(), "Probe") << "the carried-over press is not read again";
    EXPECT_TRUE(game->BackKeyIgnored());

    Backend().Script().SetBackKey(false);
    // The release needs a frame of its own. Were the key set up and down again between two frames,
    // the game would see it held throughout and go on ignoring it.
    Frames(1);
    EXPECT_FALSE(game->BackKeyIgnored());
    Backend().Script().SetBackKey(true);
    Frames(1);
    EXPECT_EQ(game->ScreenName(), "Other") << "a new press is read as usual";
}

TEST_F(GameFixture, ScreenReloadingItselfStartsFresh) {
    // As the calculator's and the records' resets do: the same screen, a new controller.
    testing::ProbeScreen::next = "Probe";
    // Two hits change what the reload has to undo. They also leave NextBtnClk showing, which is
    // asserted because the press that starts the reload depends on it.
    Press("HitBtnClk");
    Press("HitBtnClk");
    ASSERT_TRUE(game->Ui().IsShown(game->Ui().FindButton("NextBtnClk")));
    // Taken before the reload, for comparison with the new handle at the end.
    const host::Element oldCounter = game->Ui().FindByTag("Counter");
    Journal().clear();
    Press("NextBtnClk");
    EXPECT_EQ(game->ScreenName(), "Probe");
    EXPECT_EQ(Journal().front(), "Probe.Task");
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "Probe.~"), Journal().end());
    EXPECT_EQ(Probe().Hits, 0);
    EXPECT_FALSE(game->Ui().IsShown(game->Ui().FindByTag("Drawer")))
        << "the scene as the file has it";
    // With reused handles, one kept from the old screen would silently reach an element of the new
    // one.
    EXPECT_NE(game->Ui().FindByTag("Counter"), oldCounter) << "handles are never reused";
}

TEST(GameStart, MissingFirstScreenLeavesNoScreenAndSaysWhy) {
    testsupport::TempDir dir("start");
    host::HeadlessBackend backend;
    GameLoop game(backend, testing::ProbeOptions(dir.Path(), "AIPlay"));
    EXPECT_EQ(game.ScreenName(), "");
    EXPECT_EQ(game.Controller(), nullptr);
    EXPECT_NE(game.LastError().find("AIPlay"), std::string::npos);
    backend.BeginFrame();
    game.Frame();  // runs without a screen
    EXPECT_EQ(game.FrameCount(), 1);
}

TEST(GameStart, DataDirectoryIsCreatedWhenMissing) {
    testsupport::TempDir root("datadir");
    const std::string dir = root / "nested/deeper";
    host::HeadlessBackend backend;
    GameLoop game(backend, testing::ProbeOptions(dir));
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_EQ(game.GetHost().system.DataDirectory(), dir);
}

}  // namespace
}  // namespace vellary::app
