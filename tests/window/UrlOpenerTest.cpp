// The desktop's opener, watched: an address counts as opened unless the opener is missing or
// ends in failure (no browser found, the browser refusing), and an opener still running (a
// browser it waits for) is no failure. Fake openers in the test's own folder stand in for
// xdg-open.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "TempDir.h"
#include "host/sdl/UrlOpener.h"

namespace vellary::host {
namespace {

// A shell script that ends as told.
std::string FakeOpener(const testsupport::TempDir& dir, const std::string& name,
                       const std::string& body) {
    const std::string path = dir / name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), 0755);
    return path;
}

// What the opener reports once the fake has had time to end (or not).
std::vector<std::string> FailedAfterAWhile(UrlOpener& opener) {
    std::vector<std::string> failed;
    for (int i = 0; i < 100 && failed.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        failed = opener.TakeFailed();
    }
    return failed;
}

TEST(UrlOpener, ReportsTheAddressesItsOpenerFailedToOpen) {
    testsupport::TempDir dir("opener");
    struct Case {
        const char* name;
        const char* body;
        bool failed;
    };
    const Case cases[] = {
        {"opens", "exit 0", false},
        {"no-browser", "exit 3", true},
        {"refused", "exit 4", true},
        {"killed", "kill -9 $$", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UrlOpener opener(FakeOpener(dir, c.name, c.body));
        ASSERT_TRUE(opener.Open("https://example.invalid/a"));
        const std::vector<std::string> failed = FailedAfterAWhile(opener);
        EXPECT_EQ(failed, c.failed ? std::vector<std::string>{"https://example.invalid/a"}
                                   : std::vector<std::string>{});
        EXPECT_TRUE(opener.TakeFailed().empty()) << "each failure is told once";
    }
}

TEST(UrlOpener, AMissingOpenerOpensNothingAndARunningOneIsNoFailure) {
    testsupport::TempDir dir("opener");
    UrlOpener missing(dir / "no-such-opener");
    EXPECT_FALSE(missing.Open("https://example.invalid/a"));
    EXPECT_TRUE(missing.TakeFailed().empty());

    UrlOpener waiting(FakeOpener(dir, "browser", "sleep 1; exit 4"));
    ASSERT_TRUE(waiting.Open("https://example.invalid/b"));
    EXPECT_TRUE(waiting.TakeFailed().empty()) << "still running: not failed yet";
    // Two addresses at once are watched apart: only the one whose opener failed comes back.
    UrlOpener two(FakeOpener(dir, "pick", "[ \"$1\" = bad ] && exit 4; exit 0"));
    ASSERT_TRUE(two.Open("good"));
    ASSERT_TRUE(two.Open("bad"));
    EXPECT_EQ(FailedAfterAWhile(two), std::vector<std::string>{"bad"});
    EXPECT_EQ(FailedAfterAWhile(waiting), std::vector<std::string>{"https://example.invalid/b"});
}

}  // namespace
}  // namespace vellary::host
