// The offline services behind the game's interfaces: what they record, and the end-of-frame
// task queue's one-step-per-frame rule.

#include <gtest/gtest.h>

#include "host/core/OfflineAds.h"
#include "host/core/RecordingJavaBridge.h"
#include "host/core/SystemState.h"
#include "host/core/TaskQueue.h"

namespace vellary::app {
namespace {

TEST(OfflineAdsTest, NeverFillsAndRecordsEveryRequest) {
    host::OfflineAds ads;
    ads.Initialize("app");
    auto first = ads.CreateInterstitial("unit-a");
    auto second = ads.CreateInterstitial("unit-b");
    first->Load();
    first->Show();
    EXPECT_FALSE(first->IsLoaded()) << "no network, no fill";
    second.reset();  // an advert outliving nothing still leaves its record
    const std::vector<std::pair<std::string, int>> expected = {
        {"initialize", 0}, {"create", 1}, {"create", 2}, {"load", 1}, {"show", 1}};
    ASSERT_EQ(ads.Calls().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ads.Calls()[i].call, expected[i].first) << i;
        EXPECT_EQ(ads.Calls()[i].ad, expected[i].second) << i;
    }
    EXPECT_EQ(ads.Calls()[2].id, "unit-b");
    EXPECT_FALSE(ads.Calls()[4].loaded);
}

TEST(OfflineAdsTest, AdvertKeptInAStaticSlotOutlivesItsSdk) {
    std::shared_ptr<host::InterstitialAd> slot;
    {
        host::OfflineAds ads;
        slot = ads.CreateInterstitial("unit");
    }
    slot->Load();  // the log lives on with the advert: no dangling SDK
    slot->Show();
    EXPECT_EQ(dynamic_cast<host::OfflineInterstitial&>(*slot).ShowsAsked(), 1);
}

TEST(RecordingJavaBridgeTest, AnswersNullAndRecords) {
    host::RecordingJavaBridge java;
    const host::JavaObject intent = java.NewObject("android.content.Intent", {std::string("SEND")});
    EXPECT_FALSE(intent);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(
        java.GetStatic("android.content.Intent", "ACTION_SEND")));
    java.Call(intent, "putExtra", {std::string("subject"), 3});
    ASSERT_EQ(java.Calls().size(), 3u);
    EXPECT_EQ(java.Calls()[0].call, "new");
    EXPECT_EQ(java.Calls()[1].member, "ACTION_SEND");
    EXPECT_EQ(java.Calls()[2].args.size(), 2u);
}

TEST(TaskQueueTest, StepQueuedByAStepWaitsForTheNextFrame) {
    host::TaskQueue tasks;
    std::vector<int> ran;
    tasks.AtEndOfFrame([&] {
        ran.push_back(1);
        tasks.AtEndOfFrame([&] { ran.push_back(2); });
    });
    tasks.RunEndOfFrame();
    EXPECT_EQ(ran, std::vector<int>{1});
    tasks.RunEndOfFrame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    tasks.AtEndOfFrame([&] { ran.push_back(3); });
    tasks.Clear();  // the screen that queued it is gone
    tasks.RunEndOfFrame();
    EXPECT_EQ(ran.size(), 2u);
}

TEST(SystemStateTest, KeepsRequestsAndPassesPlatformOnesOn) {
    std::vector<std::string> opened;
    host::SystemState system(
        "/data", {nullptr, nullptr, [&](const std::string& url) { opened.push_back(url); },
                  [](const std::string& name) { return name == "MainMenu"; }});
    system.OpenUrl("https://example.invalid/help");
    EXPECT_EQ(opened, system.OpenedUrls());
    EXPECT_TRUE(system.HasScreen("MainMenu"));
    EXPECT_FALSE(system.HasScreen("Setting"));
    system.LoadScreen("A");
    system.LoadScreen("B");
    EXPECT_EQ(system.TakePendingScreen(), "B") << "the frame's last request wins";
    EXPECT_FALSE(system.TakePendingScreen());
    EXPECT_EQ(system.DataDirectory(), "/data");
}

}  // namespace
}  // namespace vellary::app
