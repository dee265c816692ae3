// The moving lane's picture shrinks while its frames overrun their time and grows back once
// they fit; a machine that draws in time never sees it shrink.

#include <gtest/gtest.h>

#include <vector>

#include "host/sdl/LaneSizeGovernor.h"

namespace vellary::host {

namespace {

constexpr double kBudget = 1.0 / 60;

// A machine whose moving frames cost `fixed` seconds plus `perArea` seconds for a picture of
// the full size (the cost of a smaller one shrinking with its area): the shares the governor
// draws the frames at, one a frame.
std::vector<float> Shares(int frames, double fixed, double perArea) {
    LaneSizeGovernor governor(0.75f, 0.5f, kBudget);
    std::vector<float> shares;
    for (int i = 0; i < frames; ++i) {
        const double share = governor.Share();
        shares.push_back(governor.Share());
        governor.Drawn(fixed + perArea * share * share);
    }
    return shares;
}

}  // namespace

TEST(LaneSizeGovernor, KeepsTheSizeWhereFramesFitAndShrinksWhereTheyOverrun) {
    const struct {
        const char* machine;
        double fixed, perArea;
        float settles;  // the share it ends at
    } cases[] = {
        {"in time at 3/4", 0.002, 0.012 / 0.5625, 0.75f},
        {"just over at 3/4", 0.003, 0.016 / 0.5625, 0.65f},
        {"far over at 3/4", 0.004, 0.030 / 0.5625, 0.5f},
        {"over even at the smallest", 0.020, 0.030 / 0.5625, 0.5f},
    };
    for (const auto& c : cases) {
        const std::vector<float> shares = Shares(300, c.fixed, c.perArea);
        EXPECT_NEAR(shares.back(), c.settles, 1e-4) << c.machine;
        for (float share : shares) {
            EXPECT_LE(share, 0.75f + 1e-4) << c.machine;
            EXPECT_GE(share, 0.5f - 1e-4) << c.machine;
        }
        // Once settled it stays: the picture does not pump from size to size.
        for (std::size_t i = 100; i < shares.size(); ++i)
            ASSERT_NEAR(shares[i], c.settles, 1e-4) << c.machine << " at frame " << i;
    }
}

TEST(LaneSizeGovernor, DropsAsFarAsTwoLateFramesSayAndClimbsBackStepByStep) {
    LaneSizeGovernor governor(0.75f, 0.5f, kBudget);
    // One late frame among frames in time (a shader built on its first use) changes nothing.
    governor.Drawn(kBudget * 0.5);
    governor.Drawn(kBudget * 3);
    EXPECT_NEAR(governor.Share(), 0.75f, 1e-4);
    governor.Drawn(kBudget * 0.5);
    EXPECT_NEAR(governor.Share(), 0.75f, 1e-4);
    // Two in a row, the lesser one and a half times the budget at 3/4: the area that fits is
    // 2/3 of it, a share of 0.61, so the step at or below it, 0.6.
    governor.Drawn(kBudget * 3);
    governor.Drawn(kBudget * 1.5);
    EXPECT_NEAR(governor.Share(), 0.6f, 1e-4);
    // Just over again: a step down at least.
    governor.Drawn(kBudget * 1.01);
    EXPECT_NEAR(governor.Share(), 0.55f, 1e-4);
    // Frames that would fit a step up with room to spare: it climbs after a run of them, not at
    // the first, one step at a time.
    const double easy = kBudget * 0.2;
    for (int i = 0; i + 1 < LaneSizeGovernor::kFramesToClimb; ++i) {
        governor.Drawn(easy);
        ASSERT_NEAR(governor.Share(), 0.55f, 1e-4) << "climbed after " << i + 1 << " frames";
    }
    governor.Drawn(easy);
    EXPECT_NEAR(governor.Share(), 0.6f, 1e-4);
    // A frame that would not fit a step up starts the run again.
    for (int i = 0; i + 1 < LaneSizeGovernor::kFramesToClimb; ++i)
        governor.Drawn(easy);
    governor.Drawn(kBudget * 0.95);
    governor.Drawn(easy);
    EXPECT_NEAR(governor.Share(), 0.6f, 1e-4);
}

}  // namespace vellary::host

namespace vellary::host {
namespace {

// With smoothing: late frames give up the smoothing before the size, and it comes back only
// where frames would fit with it. A machine whose frames cost `plain` at 3/4 and `extra` more
// smoothed: where it settles, and that it stays there.
TEST(LaneSizeGovernor, GivesUpTheSmoothingBeforeTheSizeAndTakesItBackOnlyWhereItFits) {
    const struct {
        const char* machine;
        double plain, extra;
        bool smoothed;
        float settles;
    } cases[] = {
        {"in time smoothed", kBudget * 0.5, kBudget * 0.3, true, 0.75f},
        {"in time only without it", kBudget * 0.6, kBudget * 0.6, false, 0.75f},
        {"over even without it", kBudget * 1.4, kBudget * 0.6, false, 0.6f},
    };
    for (const auto& c : cases) {
        LaneSizeGovernor governor(0.75f, 0.5f, kBudget, true);
        EXPECT_TRUE(governor.Smoothed()) << c.machine;
        bool smoothed = true;
        float share = 0.75f;
        for (int i = 0; i < 300; ++i) {
            smoothed = governor.Smoothed();
            share = governor.Share();
            if (i >= 100) {
                ASSERT_EQ(smoothed, c.smoothed) << c.machine << " at frame " << i;
                ASSERT_NEAR(share, c.settles, 1e-4) << c.machine << " at frame " << i;
            }
            const double area = share * share / (0.75 * 0.75);
            governor.Drawn(c.plain * area + (smoothed ? c.extra : 0));
        }
        // While it was smoothing, the size never dropped.
        EXPECT_TRUE(!c.smoothed || share == 0.75f) << c.machine;
    }
}

}  // namespace
}  // namespace vellary::host
