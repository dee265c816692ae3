#pragma once

#include <array>
#include <string>

#include "tools/Picture.h"

namespace vellary::tools {

// A small bitmap font of its own (5 x 7 dots a letter, capitals, digits and the signs a chart
// needs; small letters are drawn as capitals), so the simulator's pictures carry their labels
// without a font file. Each dot is scale pixels square; letters advance 6 dots.
class PixelFont {
  public:
    static int Width(const std::string& text, int scale) {
        return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
    }
    static int Height(int scale) { return 7 * scale; }
    // Top-left corner at (x, y).
    static void Draw(Picture& picture, int x, int y, const std::string& text, int scale,
                     std::array<unsigned char, 3> colour);
    // Turned a quarter counter-clockwise, reading upwards; (x, y) is the top-left corner of
    // the turned text's box.
    static void DrawUpwards(Picture& picture, int x, int y, const std::string& text, int scale,
                            std::array<unsigned char, 3> colour);
};

}  // namespace vellary::tools
