#pragma once

#include <string>
#include <vector>

namespace vellary::app {

// A grid of rolls (direction across, power up) as a picture: black for no pin down through
// warm colours to gold for nine, white for a strike. Cells are square, cellPixels wide.
// False when the file cannot be written.
bool WriteHeatMap(const std::string& path, const std::vector<std::vector<int>>& pinsDown,
                  int cellPixels = 12);

}  // namespace vellary::app
