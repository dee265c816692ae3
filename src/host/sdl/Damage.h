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

// One drawn thing of a picture as the damage sees it: who it is, a fingerprint of how it looks
// (its place included) and the pixels it may cover. The same look means the same pixels, so a
// body nudged by less than its look tells is not drawn again.
struct Mark {
    std::uint32_t id = 0;
    std::uint64_t look = 0;
    PixelRect bounds;
};

// The parts of a picture that must be drawn again: the pixels of every drawn thing that came,
// went, moved or changed its look, in a few rectangles; or all of it.
class Damage {
  public:
    // At most this many rectangles are kept; more are merged where merging costs least.
    static constexpr std::size_t kMostRects = 6;

    explicit Damage(PixelRect picture = {}) : picture_(picture) {}

    void Add(const PixelRect& r);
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
