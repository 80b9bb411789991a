#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A picture in memory: RGBA, 8 bits a channel, bottom row first, so that texture coordinate
// v = 0 is the bottom of the picture as it is drawn.
class Texture {
public:
    // Larger pictures are refused: a damaged file must not claim gigabytes.
    static constexpr int kMaxSide = 4096;

    // Null, with the reason in `error`, when the file cannot be read or is not a picture.
    static std::shared_ptr<const Texture> Load(const std::filesystem::path& file, std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }
    // Unique for the life of the process: the window keys its copies on the GPU by it.
    std::uint64_t id() const { return id_; }

private:
    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
    std::uint64_t id_;
};

} // namespace platform
