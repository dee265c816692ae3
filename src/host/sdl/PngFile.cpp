/*
 * Encodes the picture into memory first and hands it to WriteOutputFile only once it is complete,
 * so a failed encoding leaves the file on disk untouched.
 */
#include "host/sdl/PngFile.h"

#include "host/core/DiskFiles.h"

// The one definition of the PNG writer in the program.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace vellary::host {

std::string WritePng(const std::string& path, int width, int height,
                     const std::vector<std::uint8_t>& rgba) {
    // Widening the width first keeps the product out of int. A 2 × 3 picture needs 24 bytes; a
    // longer buffer passes and its tail is not read.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
        return path + ": no picture was drawn";
    std::string png;
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data),
                                              static_cast<std::size_t>(size));
    };
    // The last argument is the bytes from one row to the next: rows follow each other without
    // padding.
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4))
        return path + ": the picture could not be encoded";
    return WriteOutputFile(path, png);
}

}  // namespace vellary::host
