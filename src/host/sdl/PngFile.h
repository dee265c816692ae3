#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vellary::host {

// Writes RGBA rows (top row first) as a PNG file. False when the file cannot be written.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace vellary::host
