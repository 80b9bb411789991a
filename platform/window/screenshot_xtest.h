#pragma once

// Reading back what the window drew, for the display tests.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend/backend.h"
#include "platform/math/color.h"

namespace platform::xtest {

struct Rgb {
    int r, g, b;
};

// A screenshot read back from its PNG file.
class Picture {
public:
    explicit Picture(const std::string& path) : pixels_(stbi_load(path.c_str(), &width_, &height_, nullptr, 3)) {}
    ~Picture() { stbi_image_free(pixels_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool loaded() const { return pixels_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Rows from the top, as the file stores them.
    Rgb at(int x, int y) const {
        const unsigned char* p = pixels_ + (static_cast<std::size_t>(y) * width_ + x) * 3;
        return {p[0], p[1], p[2]};
    }
    template <class Predicate>
    int Count(Predicate predicate) const {
        int count = 0;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) count += predicate(at(x, y)) ? 1 : 0;
        }
        return count;
    }

private:
    int width_ = 0;
    int height_ = 0;
    unsigned char* pixels_;
};

inline int Channel(float c) { return static_cast<int>(c * 255 + 0.5f); }

inline bool Near(Rgb pixel, const Color& color, int tolerance = 2) {
    return std::abs(pixel.r - Channel(color.r)) <= tolerance && std::abs(pixel.g - Channel(color.g)) <= tolerance &&
           std::abs(pixel.b - Channel(color.b)) <= tolerance;
}

// Steps and presents one frame, then reads it back through a PNG file.
inline std::unique_ptr<Picture> Shoot(Backend& backend, World& world) {
    world.Step(0.02f);
    backend.Present(world);
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "window_shot.png").string();
    std::string error;
    EXPECT_TRUE(backend.SaveScreenshot(path, error)) << error;
    auto picture = std::make_unique<Picture>(path);
    EXPECT_TRUE(picture->loaded()) << path;
    std::filesystem::remove(path);
    return picture;
}

} // namespace platform::xtest
