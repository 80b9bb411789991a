#pragma once

#include <string>
#include <vector>

namespace platform {

// Writes RGB rows, top row first, as a PNG file.
bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb,
              std::string& error);

} // namespace platform
