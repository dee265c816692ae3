#pragma once

#include <cstdint>
#include <vector>

namespace vellary::host {

// A rectangle of a picture in pixels, origin bottom-left; empty when width or height is 0.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    long Area() const { return Empty() ? 0 : static_cast<long>(width) * height; }
    int Right() const { return x + width; }
    int Top() const { return y + height; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The smallest rectangle holding both (an empty one adds nothing).
PixelRect Union(const PixelRect& a, const PixelRect& b);
// Where both overlap; empty when they do not.
PixelRect Intersection(const PixelRect& a, const PixelRect& b);
// Grown by n pixels on every side.
PixelRect Grown(const PixelRect& r, int n);
// Every pixel of `rects` inside `picture`, as squares of `tile` pixels on a grid from the
// picture's corner, in rectangles that never overlap: runs of squares along a row, and a run
// stacked on the same run of the row below. A pass over them touches each pixel once, where
// many overlapping rectangles (a rack of pins) would touch the deck between them again and again.
std::vector<PixelRect> CoveringTiles(const std::vector<PixelRect>& rects, const PixelRect& picture,
                                     int tile);

// One drawn thing of a picture as the damage sees it: who it is, a fingerprint of how it looks
// (its place included) and the pixels it may cover. The same look means the same pixels, so a
// body nudged by less than its look tells is not drawn again.
struct Mark {
    std::uint32_t id = 0;
    std::uint64_t look = 0;
    PixelRect bounds;
};

// The look a mark keeps while something solid drawn after it hides it whole.
inline constexpr std::uint64_t kHiddenLook = 0x48494444454e2121ULL;

// Marks hidden whole under a solid part of a mark drawn after them take kHiddenLook, whatever
// they do underneath: their changes cannot show, so they draw nothing (a meter swinging under
// the opened score sheet). solid[i] is the pixels mark i paints solid (empty: none). Once the
// cover goes, its own pixels change, and the mark is drawn again with them.
void HideCovered(std::vector<Mark>& marks, const std::vector<PixelRect>& solid);

// The parts of a picture that must be drawn again: the pixels of every drawn thing that came,
// went, moved or changed its look, in a few rectangles; or all of it.
class Damage {
  public:
    // At most this many rectangles are kept; more are merged where merging costs least.
    static constexpr std::size_t kMostRects = 6;

    explicit Damage(PixelRect picture = {}) : picture_(picture) {}

    void Add(const PixelRect& added);
    // Everything of `before` and `now` that differs between them: a mark only in one adds its
    // pixels, a mark in both with another look its old and its new ones.
    void AddChanges(const std::vector<Mark>& before, const std::vector<Mark>& now);
    // The whole picture.
    void AddAll() { all_ = true; }

    bool All() const { return all_; }
    bool Nothing() const { return !all_ && rects_.empty(); }
    // The rectangles to draw again, inside the picture, overlapping ones merged into one; the
    // whole picture when All().
    std::vector<PixelRect> Rects() const;
    const PixelRect& Picture() const { return picture_; }

  private:
    PixelRect picture_;
    bool all_ = false;
    std::vector<PixelRect> rects_;
};

}  // namespace vellary::host
