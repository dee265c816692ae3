// The offline services behind the game's interfaces: what they record, and the end-of-frame
// task queue's one-step-per-frame rule.

#include <gtest/gtest.h>

#include "host/BuildSettings.h"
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
    // Pairs of call name and advert number. Adverts are numbered from 1 in the order they are
    // created, and 0 marks a call that belongs to no advert. Destroying the second advert adds no
    // entry, so five remain.
    const std::vector<std::pair<std::string, int>> expected = {
        {"initialize", 0}, {"create", 1}, {"create", 2}, {"load", 1}, {"show", 1}};
    // Stops the test on a wrong size, since the loop and the fixed indexes below would otherwise
    // read past the end.
    ASSERT_EQ(ads.Calls().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ads.Calls()[i].call, expected[i].first) << i;
        EXPECT_EQ(ads.Calls()[i].ad, expected[i].second) << i;
    }
    EXPECT_EQ(ads.Calls()[2].id, "unit-b");
    // Entry 4 is the show, which notes whether the advert was loaded at that moment. It was asked
    // to load before, but that request was never filled.
    EXPECT_FALSE(ads.Calls()[4].loaded);
}

TEST(OfflineAdsTest, AdvertKeptInAStaticSlotOutlivesItsSdk) {
    std::shared_ptr<host::InterstitialAd> slot;
    {
        host::OfflineAds ads;
        slot = ads.CreateInterstitial("unit");
    }
    // OfflineAds is already destroyed here, so the advert must hold its own share of the log. A
    // plain pointer back to the SDK object would dangle in both calls.
    slot->Load();  // the log lives on with the advert: no dangling SDK
    slot->Show();
    EXPECT_EQ(dynamic_cast<host::OfflineInterstitial&>(*slot).ShowsAsked(), 1);
}

TEST(RecordingJavaBridgeTest, UnknownClassesAnswerNullAndEveryRequestIsRecorded) {
    host::RecordingJavaBridge java;
    const host::JavaObject toast = java.NewObject("android.widget.Toast", {std::string("hi")});
    EXPECT_FALSE(toast);
    // std::monostate is the variant's empty alternative and stands for Java's null.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(
        java.GetStatic("android.content.Intent", "ACTION_VIEW")));
    // The target is the null object from above. The call must neither crash nor go missing: it is
    // the third record, with its single argument.
    java.Call(toast, "show", {3});
    ASSERT_EQ(java.Calls().size(), 3u);
    EXPECT_EQ(java.Calls()[0].call, "new");
    EXPECT_EQ(java.Calls()[1].member, "ACTION_VIEW");
    EXPECT_EQ(java.Calls()[2].args.size(), 1u);
}

TEST(RecordingJavaBridgeTest, SendChooserStartedOnTheActivityOpensAMailLink) {
    std::vector<std::string> opened;
    host::RecordingJavaBridge java([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const std::string intentClass = "android.content.Intent";
    const host::JavaObject intent = java.NewObject(intentClass, {});
    // The constants are fetched through the bridge too, as the game would do it. EXTRA_SUBJECT and
    // EXTRA_TEXT must come back as different values, or the subject and the body could not be told
    // apart.
    java.Call(intent, "setAction", {java.GetStatic(intentClass, "ACTION_SEND")});
    java.Call(intent, "putExtra",
              {java.GetStatic(intentClass, "EXTRA_SUBJECT"), std::string("Hi & bye? 100%")});
    java.Call(intent, "putExtra",
              {java.GetStatic(intentClass, "EXTRA_TEXT"), std::string("https://a.b/c?d=e")});
    const auto chooser = java.CallStatic(intentClass, "createChooser", {intent, std::string("t")});
    const auto activity =
        java.GetStatic(host::settings::kHostActivityClass, host::settings::kHostActivityField);
    // std::get below throws on the wrong alternative, so the test stops here with a readable
    // failure instead.
    ASSERT_TRUE(std::holds_alternative<host::JavaObject>(activity));
    EXPECT_TRUE(opened.empty()) << "nothing opens before the activity starts the chooser";
    java.Call(std::get<host::JavaObject>(activity), "startActivity", {chooser});
    // In a mailto link & separates the fields and % starts an escape, so both must be encoded
    // inside a value: "Hi & bye" becomes Hi%20%26%20bye. Spaces turn into %20, not +. The
    // chooser's title "t" does not appear.
    EXPECT_EQ(opened,
              std::vector<std::string>{
                  "mailto:?subject=Hi%20%26%20bye%3F%20100%25&body=https%3A%2F%2Fa.b%2Fc%3Fd%3De"});
    // This intent carries the same action, subject and text as before; it lacks just the chooser
    // around it.
    java.Call(std::get<host::JavaObject>(activity), "startActivity", {intent});
    EXPECT_EQ(opened.size(), 1u) << "an intent that is not a chooser opens nothing";
    // Encoding goes byte by byte: é is the two UTF-8 bytes C3 A9 and gives two escapes, while - _
    // . ~ pass unchanged.
    EXPECT_EQ(host::RecordingJavaBridge::UrlEncode("é-_.~"), "%C3%A9-_.~");
}

TEST(TaskQueueTest, StepQueuedByAStepWaitsForTheNextFrame) {
    host::TaskQueue tasks;
    std::vector<int> ran;
    tasks.AtEndOfFrame([&] {
        ran.push_back(1);
        tasks.AtEndOfFrame([&] { ran.push_back(2); });
    });
    // Runs what was queued before this call. A queue that drained until empty would give 1, 2
    // here, and a step that queued itself again would never let the frame end.
    tasks.RunEndOfFrame();
    EXPECT_EQ(ran, std::vector<int>{1});
    tasks.RunEndOfFrame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    tasks.AtEndOfFrame([&] { ran.push_back(3); });
    tasks.Clear();  // the screen that queued it is gone
    tasks.RunEndOfFrame();
    EXPECT_EQ(ran.size(), 2u);
}

// A task that pauses at every frame's end until it has run `steps` times.
struct CountingTask : host::StepwiseTask {
    explicit CountingTask(int steps) : left(steps) {}
    // Returns true while steps remain. With steps = 3 the calls leave 2, 1 and 0, so the third
    // call still counts as a run but returns false. After Dispose a call does nothing and is not
    // counted.
    bool MoveNext() override {
        if (disposed) return false;
        ++runs;
        return --left > 0;
    }
    host::TaskWait Current() const override { return host::TaskWait::EndOfFrame; }
    void Dispose() override { disposed = true; }
    void Reset() override {}
    int left, runs = 0;
    bool disposed = false;
};

TEST(TaskQueueTest, StepwiseTaskRunsAtOnceThenOncePerFrameEndAndIsAbandonedWithItsScreen) {
    host::TaskQueue tasks;
    // Shared ownership lets the test read the counters after the queue has let go of the task.
    auto task = std::make_shared<CountingTask>(3);
    tasks.Start(task);
    EXPECT_EQ(task->runs, 1) << "the first step runs when the task is handed over";
    tasks.RunEndOfFrame();
    EXPECT_EQ(task->runs, 2);
    // The third and last step runs here. The extra frame end after it must not call the task
    // again, so runs stays at 3.
    tasks.RunEndOfFrame();
    tasks.RunEndOfFrame();
    EXPECT_EQ(task->runs, 3) << "it said it was done";
    // Dispose is for a task that is abandoned, not for one that finished by itself.
    EXPECT_FALSE(task->disposed);

    // Five steps, of which two run before Clear, so the task is still waiting when it is dropped.
    auto longer = std::make_shared<CountingTask>(5);
    tasks.Start(longer);
    tasks.RunEndOfFrame();
    tasks.Clear();  // the screen goes
    EXPECT_TRUE(longer->disposed);
    tasks.RunEndOfFrame();
    EXPECT_EQ(longer->runs, 2);
}

TEST(SystemStateTest, KeepsRequestsAndPassesPlatformOnesOn) {
    std::vector<std::string> opened;
    host::SystemState system("/data",
                             {nullptr, nullptr,
                              [&](const std::string& url) {
                                  opened.push_back(url);
                                  return url.starts_with("https:");
                              },
                              [](const std::string& name) { return name == "MainMenu"; }, nullptr,
                              [] { return std::string("2026-12-24"); },
                              [] { return std::vector<std::string>{"https:late"}; }, nullptr});
    EXPECT_TRUE(system.OpenUrl("https://example.invalid/help"));
    EXPECT_FALSE(system.OpenUrl("mailto:?subject=x")) << "the platform's answer comes back";
    EXPECT_EQ(opened, system.OpenedUrls());
    EXPECT_TRUE(system.SetClipboardText("copied"));
    EXPECT_EQ(system.ClipboardText(), "copied");
    EXPECT_TRUE(system.HasScreen("MainMenu"));
    EXPECT_FALSE(system.HasScreen("Setting"));
    EXPECT_EQ(system.Today(), "2026-12-24");
    EXPECT_EQ(system.TakeFailedUrls(), std::vector<std::string>{"https:late"})
        << "the platform's late failures come through";
    system.LoadScreen("A");
    system.LoadScreen("B");
    EXPECT_EQ(system.TakePendingScreen(), "B") << "the frame's last request wins";
    EXPECT_FALSE(system.TakePendingScreen());
    EXPECT_EQ(system.DataDirectory(), "/data");
}

}  // namespace
}  // namespace vellary::app
