#pragma once

#include <string>
#include <vector>

namespace vellary::tools {

// A grid of rolls at one spin and what it shows, for the picture.
struct HeatMap {
    std::vector<std::vector<int>> pinsDown;  // [direction index][power index]
    float spin = 0.5f;
    float wind = 0;
    double strikeShare = 0;  // of the rolls, 0-1
    double lyingShare = 0;   // of the pins down, those that lie (tilted past 45 degrees), 0-1
    double deckShare = 0;    // of the pins down, those that ended on the deck, 0-1
};

// The grid as a chart a player or designer can read on its own: direction across (0 pushes the
// ball right, 1 left), power up, each roll a square cell coloured by its pins down (black for
// none through warm colours to gold for nine, white for a strike), labelled axes, a legend of
// the colours, the spin and wind in a title and the strike and lying shares in a footer.
// "" when written, else the file and why (every write checked, host/core/DiskFiles.h).
std::string WriteHeatMap(const std::string& path, const HeatMap& map, int cellPixels = 16);

}  // namespace vellary::tools
