/*
 * Draws a grid of pin counts as a chart and writes it out as a PNG. WriteHeatMap first works out
 * the whole layout from the grid's size and the label widths, because the picture needs its final
 * size before anything is drawn. It then paints cells, axes, legend and footer, encodes the
 * picture into a string and hands that to the host's file writer. Shade colours both the cells and
 * the legend, so the two agree.
 */
#include "tools/SimHeatMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "host/core/DiskFiles.h"
#include "tools/PixelFont.h"

// Private copy: the window backend links its own writer, so these stay local to this file.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace vellary::tools {

namespace {

using Rgb = std::array<unsigned char, 3>;

constexpr Rgb kPaper{250, 248, 244};
constexpr Rgb kInk{30, 30, 34};
constexpr Rgb kGrey{120, 120, 126};

// Red, green and blue start rising at different counts, and negative values clamp to 0. Five pins
// give t = 0.56 and the colour (226, 73, 0). Ten or more leave the ramp for white, so strikes
// stand out.
Rgb Shade(int pins) {
    if (pins >= 10) return {255, 255, 255};
    const float t = std::clamp(pins, 0, 9) / 9.0f;
    // black -> deep red -> orange -> gold
    auto ch = [](float v) { return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255); };
    return {ch(t * 1.6f), ch((t - 0.35f) * 1.4f), ch((t - 0.8f) * 2.0f)};
}

// The format must take exactly one double. Text beyond 63 characters is cut; the longest line
// here, the deck's at 100.0, has 59.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// pinsDown is indexed by direction, then power. The row count comes from the first column, so the
// other columns must be at least as long. An empty grid or a failed encoding returns a message
// that starts with the path.
std::string WriteHeatMap(const std::string& path, const HeatMap& map, int cellPixels) {
    const int columns = static_cast<int>(map.pinsDown.size());
    if (columns == 0 || map.pinsDown[0].empty()) return path + ": the grid is empty";
    const int rows = static_cast<int>(map.pinsDown[0].size());
    // Small grids get larger cells, so the axes, their labels and the legend always fit.
    const int cell =
        std::max({2, cellPixels, (336 + std::max(columns, rows) - 1) / std::max(columns, rows)});
    constexpr int kText = 2;  // dots of the labels
    const int line = PixelFont::Height(kText) + 8;

    const int gridW = columns * cell, gridH = rows * cell;
    // Room for the upright POWER label, then the tick labels, then the tick marks: 16 + 14 + 10 +
    // 34 + 8 = 82.
    const int left = 16 + PixelFont::Height(kText) + 10 + PixelFont::Width("0.5", kText) + 8;
    const int top = 12 + 2 * line + 6;
    const int legendX = left + gridW + 28;
    const int legendW = 20 + 8 + PixelFont::Width("10 STRIKE", kText);
    const int bottom = top + gridH;
    // Must cover what is drawn below the grid: ticks, the axis label and two footer lines. It
    // comes to bottom + 116, and the last footer line ends at bottom + 101.
    const int height = bottom + 8 + line + line + 12 + 2 * line + 8;

    // Title: what was thrown. Footer: what the grid adds up to.
    const std::string title =
        Format("SPIN %.2f", map.spin) +
        (map.wind == 0 ? std::string("  NO WIND")
                       : Format("  WIND %.0f", std::abs(map.wind)) +
                             (map.wind > 0 ? " TO THE RIGHT" : " TO THE LEFT")) +
        Format("  (%.0f ROLLS)", static_cast<double>(columns * rows));
    // The shares are fractions, so 0.25 prints as 25.0 %.
    const std::string strikes = Format("STRIKES %.1f %%", 100 * map.strikeShare) +
                                Format("   LYING %.1f %% OF PINS DOWN", 100 * map.lyingShare);
    const std::string deck =
        Format("ON THE DECK %.1f %% OF PINS DOWN, THE REST IN PIT OR GUTTER", 100 * map.deckShare);
    // Starts from the grid and legend and widens for the longest text line, so a small grid does
    // not cut off its title or footer.
    int width = std::max(legendX + legendW + 16, left + gridW + 16);
    for (const std::string* text : {&title, &strikes, &deck})
        width = std::max(width, 16 + PixelFont::Width(*text, kText) + 16);
    Picture picture(width, height, kPaper);
    PixelFont::Draw(picture, 16, 12, title, kText, kInk);

    // The cells, full power at the top.
    for (int d = 0; d < columns; ++d) {
        for (int p = 0; p < rows; ++p) {
            const Rgb c = Shade(map.pinsDown[d][p]);
            const Rgb edge{static_cast<unsigned char>(c[0] * 3 / 4),
                           static_cast<unsigned char>(c[1] * 3 / 4),
                           static_cast<unsigned char>(c[2] * 3 / 4)};
            // Picture rows run downwards, so the power index is turned over to put the last row at
            // the top.
            const int x = left + d * cell, y = top + (rows - 1 - p) * cell;
            picture.Fill(x, y, cell, cell, edge);
            // Leaves one pixel of the darker edge at the top and left of each cell. This is why a
            // cell is at least 2 pixels: at 1 nothing would remain for the colour itself.
            picture.Fill(x + 1, y + 1, cell - 1, cell - 1, c);
        }
    }
    // Axes with ticks at 0, 0.5 and 1 of each meter.
    picture.Fill(left - 2, top, 2, gridH + 2, kInk);
    picture.Fill(left - 2, bottom, gridW + 2, 2, kInk);
    const char* ticks[] = {"0", "0.5", "1"};
    for (int i = 0; i < 3; ++i) {
        const std::string tick = ticks[i];
        // Cell centres: value v sits at the middle of cell v * (n - 1).
        const int x = left + (i * (columns - 1) * cell) / 2 + cell / 2;
        // With 21 columns of 16 pixels the 0.5 tick is at left + 160 + 8, the middle of column 10.
        // With 10 columns of 34 it is at left + 153 + 17 = 170, the border between two cells.
        picture.Fill(x, bottom + 2, 2, 5, kInk);
        PixelFont::Draw(picture, x - PixelFont::Width(tick, kText) / 2, bottom + 9, tick, kText,
                        kInk);
        const int y = bottom - (i * (rows - 1) * cell) / 2 - cell / 2;
        picture.Fill(left - 7, y, 5, 2, kInk);
        PixelFont::Draw(picture, left - 10 - PixelFont::Width(tick, kText),
                        y - PixelFont::Height(kText) / 2, tick, kText, kInk);
    }
    const std::string across = "DIRECTION (0 RIGHT, 1 LEFT)";
    PixelFont::Draw(picture, std::max(16, left + (gridW - PixelFont::Width(across, kText)) / 2),
                    bottom + 9 + line, across, kText, kInk);
    const std::string up = "POWER";
    // The turned text is as tall as its normal width, so Width is what centres it vertically.
    PixelFont::DrawUpwards(picture, 16, top + (gridH - PixelFont::Width(up, kText)) / 2, up, kText,
                           kInk);

    // Legend: one swatch for each count, strike at the top.
    PixelFont::Draw(picture, legendX, top - line, "PINS DOWN", kText, kInk);
    const int swatch = 20;
    for (int pins = 10; pins >= 0; --pins) {
        const int y = top + (10 - pins) * swatch;
        picture.Fill(legendX, y, 20, swatch, kGrey);
        picture.Fill(legendX + 1, y + 1, 18, swatch - 2, Shade(pins));
        const std::string label = pins == 10 ? "10 STRIKE" : std::to_string(pins);
        // The offset of 28 is the swatch's 20 and a gap of 8, as counted in legendW; a change to
        // one needs the other.
        PixelFont::Draw(picture, legendX + 28, y + (swatch - PixelFont::Height(kText)) / 2, label,
                        kText, kInk);
    }

    // Footer: what the grid adds up to.
    const int footer = bottom + 9 + 2 * line + 12;
    PixelFont::Draw(picture, 16, footer, strikes, kText, kInk);
    PixelFont::Draw(picture, 16, footer + line, deck, kText, kGrey);
    std::string png;
    // May be called several times with pieces of the file. The size is passed on because PNG data
    // contains zero bytes, which would end a plain C string.
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data),
                                              static_cast<std::size_t>(size));
    };
    // The last argument is the bytes from one row to the next; the picture's rows have no padding,
    // so it is width * 3.
    if (!stbi_write_png_to_func(append, &png, picture.width, picture.height, 3, picture.rgb.data(),
                                picture.width * 3))
        return path + ": the chart could not be encoded";
    // Reached only with the whole picture encoded, so a failed encoding never gets as far as the
    // output file.
    return host::WriteOutputFile(path, png);
}

}  // namespace vellary::tools
