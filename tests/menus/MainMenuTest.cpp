// The main menu, headless: the advert it shows for each InitialCheck, empty slots, the back key
// (quits while held; a press carried over from the screen that was left is not read again), and
// where each button goes. The other screens are stand-ins that do what the menu relies on:
// fill their advert slot when they open, and set InitialCheck on their way back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "HeadlessGame.h"
#include "app/GameLoop.h"
#include "host/BuildSettings.h"
#include "host/headless/HeadlessBackend.h"
#include "menus/MainMenu.h"
#include "screens/AdSlots.h"

namespace vellary::app {
namespace {

namespace fs = std::filesystem;

const std::map<std::string, std::optional<screens::AdSlot>> kSlotOf = {
    {"SinglePlay", screens::AdSlot::SinglePlay},
    {"AIPlay", screens::AdSlot::AIPlay},
    {"DualPlay", screens::AdSlot::DualPlay},
    {"PartyPlay", screens::AdSlot::DualPlay},
    {"ScoreCal", screens::AdSlot::ScoreCal},
    {"MyRecord", std::nullopt},
    {"Setting", std::nullopt}};

// What each screen writes into InitialCheck when it returns: by its leave button (play
// screens) or by the back key (the others; play screens leave it alone before a game starts).
const std::map<std::string, int> kLeaveCheck = {
    {"SinglePlay", 1}, {"DualPlay", 2}, {"PartyPlay", 2}, {"AIPlay", 4}};
const std::map<std::string, int> kBackCheck = {{"ScoreCal", 3}, {"MyRecord", 4}, {"Setting", 5}};

class StandIn : public screens::AppScreen {
  public:
    StandIn(host::Host& host, screens::AppContext& app, std::string name)
        : screens::AppScreen(host, app), name_(std::move(name)) {}
    void Setup() override {
        if (const auto slot = kSlotOf.at(name_)) {
            auto& advert = app_.Interstitial(*slot);
            advert = host_.ads.CreateInterstitial(host::settings::kInterstitialUnitId);
            advert->Load();
        }
    }
    void Update() override {
        if (!host_.input.BackKeyHeld()) return;
        if (kBackCheck.count(name_)) app_.InitialCheck = kBackCheck.at(name_);
        host_.system.LoadScreen("MainMenu");
    }
    host::HandlerTable Handlers() override {
        return {{"NoBtnClk", [this] {
                     app_.InitialCheck = kLeaveCheck.at(name_);
                     host_.system.LoadScreen("MainMenu");
                 }}};
    }

  private:
    std::string name_;
};

struct MenuFixture : ::testing::Test {
    // withStandIns: the seven other screens exist (in a content folder of their own); without,
    // the menu is the only screen there is (enough for what the menu does alone). check: the
    // InitialCheck the game starts with, as if a screen had just been left.
    void Start(bool withStandIns, std::int32_t check = 0) {
        const fs::path root = temp.Path();
        GameOptions options;
        options.context.InitialCheck = check;
        options.screens = ScreenRegistry{};
        options.screens.Add<menus::MainMenu>("MainMenu");
        if (withStandIns) {
            fs::create_directories(root / "scenes");
            for (const char* f : {"MainMenu.json", "Lane.json"})
                fs::copy_file(fs::path(VELLARY_SOURCE_DIR) / "scenes" / f, root / "scenes" / f);
            for (const auto& entry : kSlotOf) {
                const std::string& name = entry.first;  // named: the screen's maker captures it
                std::ofstream(root / "scenes" / (name + ".json"))
                    << R"({"screen": ")" << name
                    << R"(", "elements": [{"kind": "button", "handler": "NoBtnClk",
                          "pos": [360, 100], "size": [300, 100]}]})";
                options.screens.Add(name, [name](host::Host& host, screens::AppContext& app) {
                    return std::make_unique<StandIn>(host, app, name);
                });
            }
            options.contentRoot = root.string();
        }
        play = std::make_unique<testsupport::HeadlessGame>(std::move(options));
        game = &play->Game();
        ASSERT_EQ(game->ScreenName(), "MainMenu") << game->LastError();
    }
    void Frames(int n) { play->Frames(n); }
    void Press(const std::string& key) { play->Press(key); }
    void Back() { play->Back(); }
    // Advert numbers the menu asked to show, in order.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (const auto& c : game->Advertising().Calls())
            if (c.call == "show") shown.push_back(c.ad);
        return shown;
    }

    host::HeadlessBackend& Backend() { return play->Backend(); }

    testsupport::TempDir temp{"menu"};
    std::unique_ptr<testsupport::HeadlessGame> play;
    GameLoop* game = nullptr;
};

// What one game's screens leave behind is that game's: a game started afterwards opens its menu
// with InitialCheck 0 and every advert slot empty, and shows nothing.
TEST_F(MenuFixture, AGameStartsWithNothingOfAnEarlierOnesScreens) {
    Start(true);
    Press("DualBtnClk");
    Press("NoBtnClk");
    ASSERT_EQ(game->Context().InitialCheck, kLeaveCheck.at("DualPlay"));
    ASSERT_TRUE(game->Context().Interstitial(screens::AdSlot::DualPlay));
    ASSERT_EQ(Shown().size(), 1u);

    Start(false);
    EXPECT_EQ(game->Context().InitialCheck, 0);
    for (screens::AdSlot slot : screens::kAllAdSlots)
        EXPECT_FALSE(game->Context().Interstitial(slot)) << screens::SlotScreen(slot);
    EXPECT_TRUE(Shown().empty());
}

TEST(MainMenuSlot, InitialCheckPicksTheSlot) {
    const std::vector<std::pair<int, std::optional<screens::AdSlot>>> table = {
        {0, std::nullopt},
        {1, screens::AdSlot::SinglePlay},
        {2, screens::AdSlot::DualPlay},
        {3, screens::AdSlot::ScoreCal},
        {4, screens::AdSlot::AIPlay},
        {5, std::nullopt},
        {6, std::nullopt},
        {-1, std::nullopt},
        {1000, std::nullopt}};
    for (const auto& [check, slot] : table)
        EXPECT_EQ(menus::MainMenu::SlotFor(check), slot) << check;
}

TEST_F(MenuFixture, ShowsTheAdvertOfTheScreenInitialCheckNames) {
    const std::vector<std::pair<int, std::optional<screens::AdSlot>>> table = {
        {0, std::nullopt},
        {1, screens::AdSlot::SinglePlay},
        {2, screens::AdSlot::DualPlay},
        {3, screens::AdSlot::ScoreCal},
        {4, screens::AdSlot::AIPlay},
        {5, std::nullopt},
        {7, std::nullopt},
        {-3, std::nullopt}};
    for (const auto& [check, slot] : table) {
        // The adverts the play screens would have loaded: 1 SinglePlay, 2 AIPlay, 3 DualPlay,
        // 4 ScoreCal.
        host::OfflineAds sdk;
        GameOptions options;
        for (screens::AdSlot s : screens::kAllAdSlots)
            options.context.Interstitial(s) = sdk.CreateInterstitial("unit");
        options.context.InitialCheck = check;
        host::HeadlessBackend local;
        GameLoop menu(local, std::move(options));
        ASSERT_EQ(menu.ScreenName(), "MainMenu") << menu.LastError();
        const auto& calls = menu.Advertising().Calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls[0].call, "initialize") << "before the first frame";
        EXPECT_EQ(calls[0].id, host::settings::kAdAppId);

        std::vector<host::AdCall> shows;
        for (const auto& c : sdk.Calls())
            if (c.call == "show") shows.push_back(c);
        if (slot) {
            ASSERT_EQ(shows.size(), 1u) << check;
            EXPECT_EQ(shows[0].ad, static_cast<int>(*slot) + 1) << check;
            EXPECT_FALSE(shows[0].loaded) << "asked without waiting for a load that never comes";
        } else {
            EXPECT_TRUE(shows.empty()) << check;
        }
        EXPECT_EQ(menu.Context().InitialCheck, check) << "the menu never resets it";
    }
}

TEST_F(MenuFixture, EmptySlotShowsNothingAndTheMenuWorks) {
    Start(true, 4);  // back from the records before the versus screen ever opened
    EXPECT_TRUE(Shown().empty());
    Frames(3);
    EXPECT_FALSE(game->QuitRequested());
    Press("MyRecordBtn");
    EXPECT_EQ(game->ScreenName(), "MyRecord");
}

TEST_F(MenuFixture, BackKeyQuitsWhileHeld) {
    Start(false);
    Frames(2);
    EXPECT_FALSE(game->QuitRequested());
    Backend().Script().SetBackKey(true);
    Frames(1);
    EXPECT_TRUE(game->QuitRequested());
}

TEST_F(MenuFixture, AGamesBackKeyQuitsAtOnceWhereTheDesktopsEscapeAsksFirst) {
    for (const host::RuntimePlatform phone :
         {host::RuntimePlatform::Android, host::RuntimePlatform::Headless}) {
        Start(false);
        Backend().Script().SetPlatform(phone);
        Frames(2);
        Backend().Script().SetBackKey(true);
        Frames(1);
        EXPECT_TRUE(game->QuitRequested()) << "one press quits on a phone";
    }

    Start(false);
    host::UiTree& ui = game->Ui();
    const host::Element hint = ui.FindByTag("QuitHint");
    Backend().Script().SetPlatform(host::RuntimePlatform::Desktop);
    Frames(2);
    EXPECT_FALSE(ui.IsShown(hint));
    Backend().Script().SetBackKey(true);
    Frames(30);
    EXPECT_FALSE(game->QuitRequested()) << "the first Escape only asks, however long it is held";
    EXPECT_TRUE(ui.IsShown(hint));
    EXPECT_EQ(ui.Text(hint), "Press Esc again to quit");
    Backend().Script().SetBackKey(false);
    Frames(1);
    // The question stays up for 2 s, then goes; the next press asks again.
    play->Seconds(menus::MainMenu::kQuitHintSeconds);
    EXPECT_FALSE(ui.IsShown(hint));
    Back();
    EXPECT_FALSE(game->QuitRequested());
    EXPECT_TRUE(ui.IsShown(hint));
    play->Seconds(1.5f);
    Back();
    EXPECT_TRUE(game->QuitRequested()) << "a second press while asked quits";
}

TEST(MenuBackButtons, EveryScreenOffTheGamesHasAVisibleBackButtonTopLeft) {
    testsupport::HeadlessGame play;  // the real screens
    GameLoop* game = &play.Game();
    auto Press = [&](const std::string& key) { play.Press(key); };
    for (const auto& [button, screen] : std::vector<std::pair<std::string, std::string>>{
             {"MyRecordBtn", "MyRecord"}, {"ScoreCalBtn", "ScoreCal"}, {"HelpBtnClk", "Setting"}}) {
        SCOPED_TRACE(screen);
        Press(button);
        ASSERT_EQ(game->ScreenName(), screen);
        const host::UiElement* back = game->Ui().Get(game->Ui().FindByTag("MenuBtn"));
        ASSERT_TRUE(back);
        EXPECT_TRUE(game->Ui().IsShown(back->id));
        EXPECT_LE(back->Right(), 240) << "on the left";
        EXPECT_GE(back->Bottom(), 1100) << "at the top";
        EXPECT_GE(back->size.x, 96) << "a thumb's width";
        EXPECT_GE(back->size.y, 96);
        Press("MenuBtn");
        EXPECT_EQ(game->ScreenName(), "MainMenu");
        EXPECT_EQ(game->Context().InitialCheck, kBackCheck.at(screen)) << "as the back key";
    }
}

TEST_F(MenuFixture, BackPressThatLeftAScreenDoesNotQuitTheMenu) {
    Start(true);
    Press("HelpBtnClk");
    ASSERT_EQ(game->ScreenName(), "Setting");
    Backend().Script().SetBackKey(true);
    Frames(1);  // Setting reads the key and goes back to the menu
    ASSERT_EQ(game->ScreenName(), "MainMenu");
    EXPECT_EQ(game->Context().InitialCheck, 5);
    Frames(30);  // the finger is slow to let go
    EXPECT_FALSE(game->QuitRequested());
    Backend().Script().SetBackKey(false);
    Frames(1);
    EXPECT_FALSE(game->QuitRequested());
    Backend().Script().SetBackKey(true);
    Frames(1);
    EXPECT_TRUE(game->QuitRequested()) << "a fresh press on the menu quits";
}

TEST_F(MenuFixture, EveryButtonLoadsItsScreen) {
    Start(true);
    const std::vector<std::pair<std::string, std::string>> buttons = {
        {"SingleBtnClk", "SinglePlay"}, {"AIBtnClk", "AIPlay"},      {"DualBtnClk", "DualPlay"},
        {"PartyBtnClk", "PartyPlay"},   {"MyRecordBtn", "MyRecord"}, {"ScoreCalBtn", "ScoreCal"},
        {"HelpBtnClk", "Setting"}};
    for (const auto& [button, screen] : buttons) {
        Press(button);
        EXPECT_EQ(game->ScreenName(), screen) << button;
        Back();
        ASSERT_EQ(game->ScreenName(), "MainMenu");
    }
    EXPECT_EQ(game->Context().InitialCheck, 5) << "the settings screen was left last";
}

TEST_F(MenuFixture, ReturningShowsTheNewestAdvertOfTheLastScreenLeft) {
    Start(true);
    Press("DualBtnClk");
    Press("NoBtnClk");  // leave DualPlay: InitialCheck 2, its first advert shown
    ASSERT_EQ(game->ScreenName(), "MainMenu");
    const int first = dynamic_cast<host::OfflineInterstitial&>(
                          *game->Context().Interstitial(screens::AdSlot::DualPlay))
                          .Number();
    EXPECT_EQ(Shown(), std::vector<int>{first});

    Press("DualBtnClk");  // opens again with a new advert, left by the back key before a game
    Back();
    ASSERT_EQ(game->ScreenName(), "MainMenu");
    EXPECT_EQ(game->Context().InitialCheck, 2);
    const int second = dynamic_cast<host::OfflineInterstitial&>(
                           *game->Context().Interstitial(screens::AdSlot::DualPlay))
                           .Number();
    EXPECT_NE(second, first);
    EXPECT_EQ(Shown(), (std::vector<int>{first, second}));

    Press("MyRecordBtn");  // back from the records: the versus screen's slot, still empty
    Back();
    EXPECT_EQ(game->Context().InitialCheck, 4);
    EXPECT_EQ(Shown().size(), 2u);
}

}  // namespace
}  // namespace vellary::app
