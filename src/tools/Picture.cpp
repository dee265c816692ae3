/*
 * Builds an RGB picture in one colour and paints solid rectangles into it; Fill clips to the
 * picture's edges, so the parts of a rectangle that lie outside are skipped instead of written out
 * of bounds.
 */
#include "tools/Picture.h"

#include <algorithm>
#include <cstddef>

namespace vellary::tools {

Picture::Picture(int w, int h, std::array<unsigned char, 3> fill)
    : width(w), height(h), rgb(static_cast<std::size_t>(w) * h * 3) {
    Fill(0, 0, w, h, fill);
}

void Picture::Fill(int x, int y, int w, int h, std::array<unsigned char, 3> colour) {
    for (int py = std::max(0, y); py < std::min(height, y + h); ++py)
        for (int px = std::max(0, x); px < std::min(width, x + w); ++px)
            for (int c = 0; c < 3; ++c)
                rgb[(static_cast<std::size_t>(py) * width + px) * 3 + c] = colour[c];
}

}  // namespace vellary::tools
