/*
 * Checks an RGB picture's size and writes it to a PNG file with stb_image_write.
 */
#include "platform/window/png_file.h"

#include <stb_image_write.h>

namespace platform {

bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb,
              std::string& error) {
    // Widening before multiplying keeps the product from overflowing int; a 2 x 2 picture must
    // hold exactly 12 bytes.
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        error = "no picture to write to " + path;
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
        error = "cannot write the PNG file " + path;
        return false;
    }
    return true;
}

} // namespace platform
