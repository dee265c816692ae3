// The window's look, checked on real pictures: the game draws under a virtual X display and
// writes its canvas as a PNG; the picture must be the canvas size and show the lane's colours.

#include <gtest/gtest.h>

#include "RunCommand.h"
#include "TempDir.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    // Share of the pixels in the canvas rectangle [x0, x1) × [y0, y1) (y from the top) that
    // pass the test.
    template <typename Test>
    double Share(int x0, int y0, int x1, int y1, Test test) const {
        long hits = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
                hits += test(p[0], p[1], p[2]) ? 1 : 0;
                ++all;
            }
        return all ? static_cast<double>(hits) / static_cast<double>(all) : 0;
    }
};

// Runs the game with the arguments under xvfb-run and loads the PNG it wrote. files: saved
// state to start from, by bare name; environment: settings put before the command.
Picture Shoot(const std::string& arguments, const std::string& name,
              const std::map<std::string, std::string>& files = {},
              const std::string& environment = "") {
    const vellary::testsupport::TempDir temp("look-" + name);
    const std::filesystem::path dir = temp.Path();
    std::filesystem::create_directories(dir / "data");
    for (const auto& [file, text] : files)
        std::ofstream(dir / "data" / file, std::ios::binary) << text;
    const auto png = (dir / "shot.png").string();
    const std::string command =
        environment + " SDL_AUDIODRIVER=dummy xvfb-run -a -s \"-screen 0 1080x1920x24\" " +
        std::string(VELLARY_BINARY) + " " + arguments + " --screenshot " + png + " --data-dir " +
        (dir / "data").string() + " >" + (dir / "log.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << command;
    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &picture.width, &picture.height, &channels, 3);
    if (!data) {
        ADD_FAILURE() << "no picture at " << png;
        return picture;
    }
    picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 3);
    stbi_image_free(data);
    return picture;
}

bool Wood(int r, int g, int b) {
    return r > 110 && r > g + 15 && g > b + 15;
}
bool NearWhite(int r, int g, int b) {
    return r > 170 && g > 170 && b > 170;
}

TEST(Look, RolledLaneShowsWoodPinsAndBall) {
    if (!vellary::testsupport::HasXvfbRun())
        GTEST_SKIP() << "xvfb-run is not installed; the look test needs it";
    const Picture shot = Shoot("view --spin 0.5 --direction 0.5 --power 0.5 --at 0.4", "view");
    ASSERT_EQ(shot.width, 720);
    ASSERT_EQ(shot.height, 1280);
    // The lane's boards fill the middle of the lower half.
    EXPECT_GT(shot.Share(260, 800, 460, 1200, Wood), 0.6);
    // The white pins stand far down the lane, under the hall's dark top (the game's camera).
    EXPECT_GT(shot.Share(270, 170, 450, 260, NearWhite), 0.03);
    // The pink ball is on its way.
    EXPECT_GT(shot.Share(200, 350, 520, 550,
                         [](int r, int g, int b) { return r > 100 && b > 60 && r > g + 50; }),
              0.01);
}

TEST(Look, MenuShowsItsButtonsOverTheLane) {
    if (!vellary::testsupport::HasXvfbRun())
        GTEST_SKIP() << "xvfb-run is not installed; the look test needs it";
    const Picture shot = Shoot("--frames 3 --screen MainMenu", "menu");
    ASSERT_EQ(shot.width, 720);
    ASSERT_EQ(shot.height, 1280);
    // "Single Play" in the accent pink (#FF4FA3), its label near-white.
    const auto pink = [](int r, int g, int b) { return r > 200 && g < 120 && b > 120 && b < 200; };
    EXPECT_GT(shot.Share(120, 264, 600, 336, pink), 0.5);
    EXPECT_GT(shot.Share(240, 280, 480, 320, NearWhite), 0.05);
    // The lane's warm boards show through the backdrop below the buttons.
    EXPECT_GT(shot.Share(200, 1100, 520, 1270, [](int r, int, int b) { return r > b + 12; }), 0.5);
}

TEST(Look, RecordsChartShowsBarsAndTheirAverageAsADashedLine) {
    if (!vellary::testsupport::HasXvfbRun())
        GTEST_SKIP() << "xvfb-run is not installed; the look test needs it";
    // Two games of 150: bars half the chart's height, the average level on their tops.
    const Picture shot =
        Shoot("--frames 3 --screen MyRecord", "records", {{"RecentScores.txt", "150\n150\n"}});
    ASSERT_EQ(shot.width, 720);
    const auto pink = [](int r, int g, int b) { return r > 200 && g < 120 && b > 120; };
    const auto amber = [](int r, int g, int b) { return r > 200 && g > 130 && b < 80; };
    // The chart stands on canvas y 372 (picture row 908) and a perfect game is 220 px high.
    EXPECT_GT(shot.Share(56, 820, 72, 900, pink), 0.8) << "the first bar";
    EXPECT_GT(shot.Share(87, 820, 103, 900, pink), 0.8) << "the second";
    EXPECT_LT(shot.Share(118, 820, 134, 900, pink), 0.05) << "no third game";
    // The level: dashes along row 799 across the chart, two thirds of it drawn.
    const double dashes = shot.Share(48, 797, 672, 801, amber);
    EXPECT_GT(dashes, 0.3);
    EXPECT_LT(dashes, 0.8) << "dashed, not solid";
    EXPECT_LT(shot.Share(150, 760, 600, 790, amber), 0.01) << "nothing above the level";
}

// A frame draws again only what changed since the frame before, over the picture the window
// kept: after many such frames the picture must be the one drawn whole. A resting pin that the
// physics nudges by less than a quarter of a millimetre is not drawn again, so a few pixels on
// its edges may differ a little; a part missed (a ball, a pin or a shadow left behind) differs
// over hundreds, or, for the faint rim of a soft shadow, a little over thousands.
TEST(Look, APictureDrawnWhereItChangedIsThePictureDrawnWhole) {
    if (!vellary::testsupport::HasXvfbRun())
        GTEST_SKIP() << "xvfb-run is not installed; the look test needs it";
    const struct {
        const char* what;
        std::string arguments;
        std::map<std::string, std::string> files;
    } cases[] = {
        // The spin meter swings, the frame's banner grows and goes.
        {"aiming", "--frames 150 --screen SinglePlay", {{"Initial.txt", "0"}}},
        // The ball and its shadow run down the lane and the pins fly while the camera stands.
        {"rolling", "view --spin 0.2 --direction 0.46 --power 0.8 --at 2.9", {}},
        // The ball sets off and its shadow slides a little each frame: drawn in small parts,
        // each part must hold all of the shadow's old place and its new one.
        {"setting off", "view --spin 0.2 --direction 0.46 --power 0.3 --at 1.2", {}},
    };
    for (const auto& c : cases) {
        const Picture whole = Shoot(c.arguments + " --draw whole", "whole", c.files);
        const Picture parts = Shoot(c.arguments + " --draw changes", "parts", c.files);
        ASSERT_EQ(whole.rgb.size(), parts.rgb.size()) << c.what;
        long differ = 0, faint = 0;
        for (std::size_t i = 0; i + 2 < whole.rgb.size(); i += 3) {
            int most = 0;
            for (std::size_t k = i; k < i + 3; ++k)
                most = std::max(most, std::abs(whole.rgb[k] - parts.rgb[k]));
            differ += most > 24 ? 1 : 0;
            faint += most > 6 ? 1 : 0;
        }
        EXPECT_LE(differ, 20) << c.what;
        // A soft shadow's rim left behind is faint but wide: thousands of pixels a little off.
        EXPECT_LE(faint, 400) << c.what;
    }
}

// Behind a prompt the game goes on (the continue prompt's meters swing underneath), but in the
// picture it stands still as it was when the prompt came up: nothing behind it is drawn again.
TEST(Look, TheGameBehindAPromptStandsStillInThePicture) {
    if (!vellary::testsupport::HasXvfbRun())
        GTEST_SKIP() << "xvfb-run is not installed; the look test needs it";
    // A game left in its fifth frame, offered for continuing.
    const std::map<std::string, std::string> saved = {
        {"Initial.txt", "1"},   {"Initial2.txt", "0"},      {"Initial3.txt", "0"},
        {"GameRound.txt", "8"}, {"CurrentScore.txt", "36"}, {"Score0.txt", "9"},
        {"Score1.txt", "0"},    {"Score2.txt", "9"},        {"Score3.txt", "0"},
        {"Score4.txt", "9"},    {"Score5.txt", "0"},        {"Score6.txt", "9"},
        {"Score7.txt", "0"}};
    const auto count = [](const Picture& a, const Picture& b) {
        long differ = 0;
        for (std::size_t i = 0; i < a.rgb.size() && i < b.rgb.size(); ++i)
            differ += a.rgb[i] != b.rgb[i] ? 1 : 0;
        return differ;
    };
    // The rack has landed by frame 150; the spin meter swings on underneath.
    const std::string at150 = "--frames 150 --screen SinglePlay --draw ";
    const std::string at260 = "--frames 260 --screen SinglePlay --draw ";
    EXPECT_GT(count(Shoot(at150 + "whole", "w150", saved), Shoot(at260 + "whole", "w260", saved)),
              100)
        << "drawn afresh, the meter has moved";
    EXPECT_EQ(
        count(Shoot(at150 + "changes", "c150", saved), Shoot(at260 + "changes", "c260", saved)), 0)
        << "as the game draws, nothing behind the prompt moved";
}

// While the camera runs the lane is drawn smaller and scaled up; once it stands, the close-up
// is drawn at full size again, as if the camera had never run at another.
TEST(Look, TheCloseUpIsSharpOnceTheCameraStands) {
    if (!vellary::testsupport::HasXvfbRun())
        GTEST_SKIP() << "xvfb-run is not installed; the look test needs it";
    const std::string roll = "view --spin 0.2 --direction 0.46 --power 0.8 --at 5.3 --draw changes";
    const Picture full = Shoot(roll + " --moving-lane 1", "full");
    const Picture small = Shoot(roll + " --moving-lane 0.5", "small");
    ASSERT_EQ(full.rgb.size(), small.rgb.size());
    long differ = 0;
    for (std::size_t i = 0; i < full.rgb.size(); ++i)
        differ += std::abs(full.rgb[i] - small.rgb[i]) > 24 ? 1 : 0;
    EXPECT_LE(differ, 20);
}

// The replay's pin cam at the pins: the rack fills the middle of the picture, close up (its red
// neck stripes many times what the game's camera shows of them at the same moment), and the
// readout stands in the band at the top.
TEST(Look, TheReplaysPinCamShowsTheRackCloseUpWithItsReadout) {
    if (!vellary::testsupport::HasXvfbRun())
        GTEST_SKIP() << "xvfb-run is not installed; the look test needs it";
    const Picture cam =
        Shoot("view --replay --spin 0.5 --direction 0.47 --power 0 --at 1.3", "pincam");
    const Picture lane = Shoot("view --spin 0.5 --direction 0.47 --power 0 --at 1.3", "lane");
    ASSERT_EQ(cam.width, 720);
    const auto stripe = [](int r, int g, int b) { return r > 150 && g < 90 && b < 90; };
    const double camStripes = cam.Share(0, 300, 720, 1000, stripe);
    const double laneStripes = lane.Share(0, 0, 720, 1280, stripe);
    EXPECT_GT(camStripes, 0.002);
    EXPECT_GT(camStripes, 10 * laneStripes);
    // White letters on the dark band: the board, the angle and the speed.
    EXPECT_GT(cam.Share(40, 60, 680, 180, NearWhite), 0.03);
    EXPECT_LT(lane.Share(40, 60, 680, 180, NearWhite), 0.005);
}

// The replay traces the ball's path on the lane behind it, a light line of the ball's colour;
// the same roll in play shows none.
TEST(Look, TheReplayTracesTheBallsPathOnTheLaneAndPlayDoesNot) {
    if (!vellary::testsupport::HasXvfbRun())
        GTEST_SKIP() << "xvfb-run is not installed; the look test needs it";
    const std::string roll = "--spin 0.5 --direction 0.46 --power 0.8 --at 0.5";
    const Picture replay = Shoot("view --replay " + roll, "ghost");
    const Picture play = Shoot("view " + roll, "play");
    const auto ghost = [](int r, int g, int b) { return r > 200 && b > 170 && b > g + 30; };
    // From the release (the bottom third) up to the ball, a few pixels wide.
    EXPECT_GT(replay.Share(0, 600, 720, 1000, ghost), 0.004);
    EXPECT_LT(play.Share(0, 0, 720, 1280, ghost), 0.0002);
}

// A picture is the same however slowly the machine draws it: a window that draws late draws
// its moving lane smaller, but a screenshot never does. The replay's pin cam through the pins,
// every frame drawn whole, on one renderer thread (late, on a software renderer) and on all.
TEST(Look, AScreenshotIsTheSamePictureOnASlowRenderer) {
    if (!vellary::testsupport::HasXvfbRun())
        GTEST_SKIP() << "xvfb-run is not installed; the look test needs it";
    const std::string strike = "view --replay --spin 0.66 --direction 0.34 --power 0.75 --at 2.25";
    const Picture fast = Shoot(strike, "fast");
    const Picture slow = Shoot(strike, "slow", {}, "LP_NUM_THREADS=1");
    ASSERT_EQ(fast.rgb.size(), slow.rgb.size());
    ASSERT_FALSE(fast.rgb.empty());
    EXPECT_TRUE(fast.rgb == slow.rgb);
}

}  // namespace

// While the camera runs, the lane is drawn smaller and scaled up; its edges are smoothed at
// that size first, so the steps along the pins' and the lane's outlines (hard jumps between
// neighbouring pixels) are far fewer than in the same picture unsmoothed.
TEST(Look, TheMovingLanesEdgesAreSmoothedBeforeItIsScaledUp) {
    if (!vellary::testsupport::HasXvfbRun())
        GTEST_SKIP() << "xvfb-run is not installed; the look test needs it";
    const std::string roll = "view --spin 0.5 --direction 0.47 --power 0.5 --at 4.2";
    const Picture smooth = Shoot(roll, "moving-smooth");
    const Picture plain = Shoot(roll + " --smoothing none", "moving-plain");
    ASSERT_EQ(smooth.rgb.size(), plain.rgb.size());
    // Jumps of more than 48 in brightness between a pixel and its left neighbour, across the
    // deck, the pins and the ball.
    const auto jumps = [](const Picture& p) {
        long n = 0;
        const auto luma = [&p](int x, int y) {
            const unsigned char* c = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
            return (299 * c[0] + 587 * c[1] + 114 * c[2]) / 1000;
        };
        for (int y = 300; y < 760; ++y)
            for (int x = 1; x < p.width; ++x)
                n += std::abs(luma(x, y) - luma(x - 1, y)) > 48 ? 1 : 0;
        return n;
    };
    EXPECT_GT(jumps(plain), 500) << "the roll's picture has edges to smooth";
    EXPECT_LT(jumps(smooth), jumps(plain) * 0.7);
}
