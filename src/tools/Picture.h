#pragma once

#include <array>
#include <vector>

namespace vellary::tools {

// An RGB picture in memory, rows top to bottom, for the simulator's charts.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // width * height * 3
    Picture(int w, int h, std::array<unsigned char, 3> fill);
    void Fill(int x, int y, int w, int h, std::array<unsigned char, 3> colour);
};

}  // namespace vellary::tools
