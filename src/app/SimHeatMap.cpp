#include "app/SimHeatMap.h"

#include <algorithm>
#include <array>

// Private copy: the window backend links its own writer, so these stay local to this file.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace vellary::app {

namespace {

std::array<unsigned char, 3> Shade(int pins) {
    if (pins >= 10) return {255, 255, 255};
    const float t = std::clamp(pins, 0, 9) / 9.0f;
    // black -> deep red -> orange -> gold
    auto ch = [](float v) { return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255); };
    return {ch(t * 1.6f), ch((t - 0.35f) * 1.4f), ch((t - 0.8f) * 2.0f)};
}

}  // namespace

bool WriteHeatMap(const std::string& path, const std::vector<std::vector<int>>& pinsDown,
                  int cellPixels) {
    // pinsDown[d][p]: direction index d, power index p.
    const int columns = static_cast<int>(pinsDown.size());
    if (columns == 0) return false;
    const int rows = static_cast<int>(pinsDown[0].size());
    const int width = columns * cellPixels, height = rows * cellPixels;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int d = x / cellPixels;
            const int p = rows - 1 - y / cellPixels;  // full power at the top
            auto c = Shade(pinsDown[d][p]);
            const bool edge = x % cellPixels == 0 || y % cellPixels == 0;
            for (int i = 0; i < 3; ++i)
                pixels[(static_cast<std::size_t>(y) * width + x) * 3 + i] =
                    edge ? static_cast<unsigned char>(c[i] * 3 / 4) : c[i];
        }
    }
    return stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3) != 0;
}

}  // namespace vellary::app
