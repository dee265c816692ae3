// A frame draws again only where something changed: the damage must hold every pixel of what
// came, went, moved or changed its look, and nothing of what stood still.

#include <gtest/gtest.h>

#include <vector>

#include "host/sdl/Damage.h"

namespace vellary::host {

namespace {

const PixelRect kPicture{0, 0, 720, 1280};

// Every pixel of r lies in one of the rectangles.
bool Holds(const std::vector<PixelRect>& rects, const PixelRect& r) {
    for (int y = r.y; y < r.Top(); ++y)
        for (int x = r.x; x < r.Right(); ++x) {
            bool in = false;
            for (const PixelRect& q : rects)
                in = in || (x >= q.x && x < q.Right() && y >= q.y && y < q.Top());
            if (!in) return false;
        }
    return true;
}

long Area(const std::vector<PixelRect>& rects) {
    long area = 0;
    for (const PixelRect& r : rects)
        area += r.Area();
    return area;
}

}  // namespace

TEST(Damage, HoldsTheOldAndNewPixelsOfWhatChangedAndNothingOfWhatStood) {
    const Mark needle{1, 10, {100, 400, 40, 200}};
    const Mark score{2, 20, {300, 1180, 120, 60}};
    const Mark ball{3, 30, {330, 500, 60, 60}};
    const std::vector<Mark> before = {needle, score, ball};
    const struct {
        const char* what;
        std::vector<Mark> now;
        std::vector<PixelRect> changed;  // the pixels that must be drawn again
    } cases[] = {
        {"nothing changed", before, {}},
        {"the needle turned",
         {{1, 11, {90, 400, 60, 200}}, score, ball},
         {{90, 400, 60, 200}, {100, 400, 40, 200}}},
        {"the score's text changed in place",
         {needle, {2, 21, score.bounds}, ball},
         {score.bounds}},
        {"the ball rolled on",
         {needle, score, {3, 31, {330, 560, 60, 60}}},
         {ball.bounds, {330, 560, 60, 60}}},
        {"the ball went", {needle, score}, {ball.bounds}},
        {"a banner came",
         {needle, score, ball, {4, 40, {60, 600, 600, 120}}},
         {{60, 600, 600, 120}}},
    };
    for (const auto& c : cases) {
        Damage damage(kPicture);
        damage.AddChanges(before, c.now);
        const std::vector<PixelRect> rects = damage.Rects();
        EXPECT_EQ(rects.empty(), c.changed.empty()) << c.what;
        long wanted = 0;
        for (const PixelRect& r : c.changed) {
            EXPECT_TRUE(Holds(rects, r)) << c.what;
            wanted += r.Area();
        }
        // What stood still is not drawn again: the damage is no larger than what changed (the
        // needle's and the ball's two rectangles touch, so they may merge into their union).
        EXPECT_LE(Area(rects), wanted) << c.what;
    }
}

TEST(Damage, KeepsToThePictureMergesOverlapsAndStaysFewWithoutLosingAPixel) {
    Damage damage(kPicture);
    damage.Add({-50, -50, 100, 100});  // half outside the picture
    EXPECT_EQ(damage.Rects(), std::vector<PixelRect>({{0, 0, 50, 50}}));
    damage.Add({40, 40, 20, 20});  // overlaps the first
    EXPECT_EQ(damage.Rects(), std::vector<PixelRect>({{0, 0, 60, 60}}));

    // Many small changes across the picture (a rack of falling pins, meters and texts).
    Damage many(kPicture);
    std::vector<PixelRect> added;
    for (int i = 0; i < 20; ++i) {
        const PixelRect r{(i * 97) % 680, (i * 211) % 1240, 30 + i, 25};
        added.push_back(r);
        many.Add(r);
    }
    const std::vector<PixelRect> rects = many.Rects();
    EXPECT_LE(rects.size(), Damage::kMostRects);
    for (const PixelRect& r : added)
        EXPECT_TRUE(Holds(rects, Intersection(r, kPicture)));
    for (std::size_t a = 0; a < rects.size(); ++a)
        for (std::size_t b = a + 1; b < rects.size(); ++b)
            EXPECT_TRUE(Intersection(rects[a], rects[b]).Empty());
    EXPECT_LT(Area(rects), kPicture.Area());
}

// A meter swinging under the opened score sheet draws nothing; one that reaches past the sheet's
// solid part, or lies on top of it, still does; and the sheet going draws all it hid.
TEST(Damage, WhatASolidCoverDrawnAfterItHidesWholeDrawsNothing) {
    const PixelRect sheetSolid{30, 410, 660, 580};
    const auto frame = [&](const PixelRect& needle, std::uint64_t needleLook, bool sheet) {
        std::vector<Mark> marks = {{1, needleLook, needle}, {2, 7, {600, 100, 60, 60}}};
        std::vector<PixelRect> solid(2);
        if (sheet) {
            marks.push_back({3, 99, {20, 400, 680, 600}});
            solid.push_back(sheetSolid);
            marks.push_back({4, needleLook, {300, 700, 40, 40}});  // a cell on the sheet
            solid.push_back({});
        }
        HideCovered(marks, solid);
        return marks;
    };
    const auto damageOf = [](const std::vector<Mark>& before, const std::vector<Mark>& now) {
        Damage d(kPicture);
        d.AddChanges(before, now);
        return d.Rects();
    };
    const PixelRect under{117, 508, 26, 118}, out{117, 300, 26, 118};
    EXPECT_EQ(damageOf(frame(under, 10, true), frame(under, 11, true)),
              (std::vector<PixelRect>{{300, 700, 40, 40}}))
        << "only the cell on top of the sheet drew again";
    EXPECT_TRUE(Holds(damageOf(frame(out, 10, true), frame(out, 11, true)), out))
        << "a meter reaching out from under the sheet is drawn";
    EXPECT_TRUE(
        Holds(damageOf(frame(under, 10, true), frame(under, 12, false)), {20, 400, 680, 600}))
        << "closing the sheet draws everything it covered";
}

TEST(Damage, AllOfItIsThePictureWhateverElseWasAdded) {
    Damage damage(kPicture);
    damage.Add({10, 10, 5, 5});
    damage.AddAll();
    damage.AddChanges({}, {{1, 1, {0, 0, 10, 10}}});
    EXPECT_TRUE(damage.All());
    EXPECT_EQ(damage.Rects(), std::vector<PixelRect>({kPicture}));
    EXPECT_TRUE(Damage(kPicture).Nothing());
}

}  // namespace vellary::host

namespace vellary::host {

// The smoothing's pass over a picture's edges: the covering squares hold every pixel of every
// edge, touch none twice and reach no square that no edge touches.
TEST(Damage, CoveringTilesHoldEveryEdgeOnceInFewRectangles) {
    const PixelRect picture{0, 0, 540, 960};
    std::vector<PixelRect> rack;  // ten pins' overlapping rectangles on the deck
    for (int row = 0; row < 4; ++row)
        for (int pin = 0; pin <= row; ++pin)
            rack.push_back({200 + pin * 40 - row * 20, 600 + row * 30, 60, 110});
    std::vector<PixelRect> side;  // a lane side running up the picture, as small strips
    for (int i = 0; i < 48; ++i)
        side.push_back({30 + i * 4, i * 20, 10, 26});
    const struct {
        const char* what;
        std::vector<PixelRect> edges;
        std::size_t most;  // rectangles at most
    } cases[] = {
        {"a rack of pins", rack, 12},
        {"a lane side", side, 60},
        {"reaching past the picture's corner and edge",
         {{-30, -30, 50, 50}, {530, 900, 40, 90}},
         3},
        {"nothing", {}, 0},
    };
    for (const auto& c : cases) {
        const std::vector<PixelRect> tiles = CoveringTiles(c.edges, picture, 8);
        EXPECT_LE(tiles.size(), c.most) << c.what;
        for (const PixelRect& e : c.edges)
            EXPECT_TRUE(Holds(tiles, Intersection(e, picture))) << c.what;
        for (std::size_t a = 0; a < tiles.size(); ++a) {
            EXPECT_EQ(Intersection(tiles[a], picture), tiles[a]) << c.what;
            for (std::size_t b = a + 1; b < tiles.size(); ++b)
                EXPECT_TRUE(Intersection(tiles[a], tiles[b]).Empty()) << c.what;
            // Every square of it is touched by an edge.
            for (int y = tiles[a].y; y < tiles[a].Top(); y += 8)
                for (int x = tiles[a].x; x < tiles[a].Right(); x += 8) {
                    bool touched = false;
                    for (const PixelRect& e : c.edges)
                        touched = touched || !Intersection(e, {x, y, 8, 8}).Empty();
                    EXPECT_TRUE(touched) << c.what << " at " << x << ", " << y;
                }
        }
    }
}

}  // namespace vellary::host
