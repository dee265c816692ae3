#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vellary::host {

// Writes RGBA rows (top row first) as a PNG file, every write checked (host/core/DiskFiles.h):
// "" when written, else the file and why.
std::string WritePng(const std::string& path, int width, int height,
                     const std::vector<std::uint8_t>& rgba);

}  // namespace vellary::host
