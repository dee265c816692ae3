#include "host/sdl/Damage.h"

#include <algorithm>
#include <unordered_map>

namespace vellary::host {

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.Right(), b.Right()), y1 = std::max(a.Top(), b.Top());
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Top(), b.Top());
    // Rectangles that only touch do not overlap: 0 to 10 and 10 to 20 give x0 = x1 = 10, so the
    // result is empty.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Grown(const PixelRect& r, int n) {
    if (r.Empty()) return r;
    return {r.x - n, r.y - n, r.width + 2 * n, r.height + 2 * n};
}

std::vector<PixelRect> CoveringTiles(const std::vector<PixelRect>& rects, const PixelRect& picture,
                                     int tile) {
    std::vector<PixelRect> out;
    if (picture.Empty() || tile <= 0) return out;
    const int columns = (picture.width + tile - 1) / tile,
              rows = (picture.height + tile - 1) / tile;
    std::vector<bool> covered(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (const PixelRect& rect : rects) {
        const PixelRect r = Intersection(rect, picture);
        if (r.Empty()) continue;
        const int c0 = (r.x - picture.x) / tile, c1 = (r.Right() - 1 - picture.x) / tile;
        const int r0 = (r.y - picture.y) / tile, r1 = (r.Top() - 1 - picture.y) / tile;
        for (int row = r0; row <= r1; ++row)
            for (int c = c0; c <= c1; ++c)
                covered[static_cast<std::size_t>(row) * columns + c] = true;
    }
    std::vector<std::size_t> below, here;  // the runs of the row below and of this one
    for (int row = 0; row < rows; ++row) {
        here.clear();
        const int y = picture.y + row * tile;
        const int height = std::min(tile, picture.Top() - y);
        for (int c = 0; c < columns;) {
            if (!covered[static_cast<std::size_t>(row) * columns + c]) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < columns && covered[static_cast<std::size_t>(row) * columns + c])
                ++c;
            const int x = picture.x + start * tile;
            const int width = std::min(c * tile, picture.width) - start * tile;
            const auto same = std::find_if(below.begin(), below.end(), [&](std::size_t i) {
                return out[i].x == x && out[i].width == width;
            });
            if (same != below.end()) {
                out[*same].height += height;
                here.push_back(*same);
            } else {
                here.push_back(out.size());
                out.push_back({x, y, width, height});
            }
        }
        std::swap(below, here);
    }
    return out;
}

void HideCovered(std::vector<Mark>& marks, const std::vector<PixelRect>& solid) {
    auto inside = [](const PixelRect& r, const PixelRect& cover) {
        return !r.Empty() && r.x >= cover.x && r.y >= cover.y && r.Right() <= cover.Right() &&
               r.Top() <= cover.Top();
    };
    std::vector<PixelRect> covers;  // the solid parts drawn after the mark at hand
    // Goes from the last drawn to the first. A mark's own solid part joins the covers after its
    // test, so it cannot hide itself.
    for (std::size_t i = marks.size(); i-- > 0;) {
        for (const PixelRect& cover : covers)
            if (inside(marks[i].bounds, cover)) {
                marks[i].look = kHiddenLook;
                break;
            }
        if (i < solid.size() && !solid[i].Empty()) covers.push_back(solid[i]);
    }
}

void Damage::Add(const PixelRect& added) {
    if (all_) return;
    PixelRect r = Intersection(added, picture_);
    if (r.Empty()) return;
    // Overlapping rectangles become one, so no pixel is drawn twice; the merged one may reach
    // others, so the search starts again until it stands alone.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects_.size(); ++i)
            if (!Intersection(rects_[i], r).Empty()) {
                r = Union(r, rects_[i]);
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
    }
    rects_.push_back(r);
    if (rects_.size() <= kMostRects) return;
    // Too many: the pair whose union adds the fewest pixels becomes one (and is added again, so
    // it swallows whatever it now overlaps).
    std::size_t bestA = 0, bestB = 1;
    // The rectangles are disjoint, so no cost is below zero and -1 can mean "none yet". Two 10 ×
    // 10 squares with a gap of 5 between them cost 250 - 200 = 50.
    long bestCost = -1;
    for (std::size_t a = 0; a < rects_.size(); ++a)
        for (std::size_t b = a + 1; b < rects_.size(); ++b) {
            const long cost =
                Union(rects_[a], rects_[b]).Area() - rects_[a].Area() - rects_[b].Area();
            if (bestCost < 0 || cost < bestCost) bestCost = cost, bestA = a, bestB = b;
        }
    const PixelRect joined = Union(rects_[bestA], rects_[bestB]);
    // bestB is the larger index, so erasing it first leaves bestA valid.
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestA));
    // Two went out and at most one comes back, so this cannot go on forever.
    Add(joined);
}

void Damage::AddChanges(const std::vector<Mark>& before, const std::vector<Mark>& now) {
    if (all_) return;
    std::unordered_map<std::uint32_t, std::size_t> earlier;
    earlier.reserve(before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        earlier.emplace(before[i].id, i);
    std::vector<bool> seen(before.size(), false);
    for (const Mark& m : now) {
        const auto it = earlier.find(m.id);
        if (it == earlier.end()) {
            Add(m.bounds);
            continue;
        }
        seen[it->second] = true;
        const Mark& old = before[it->second];
        // Bounds are not compared, so a mark that moves must also change its look to be redrawn.
        if (old.look == m.look) continue;
        Add(old.bounds);
        Add(m.bounds);
    }
    // Marks that are gone leave their old place to be redrawn.
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!seen[i]) Add(before[i].bounds);
}

std::vector<PixelRect> Damage::Rects() const {
    if (all_) return {picture_};
    return rects_;
}

}  // namespace vellary::host
