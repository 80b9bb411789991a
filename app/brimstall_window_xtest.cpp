#include <gtest/gtest.h>

#include <filesystem>
#include <stb_image.h>
#include <unistd.h>

#include "app/run_game.h"

namespace {

// The real binary in a window on a virtual display: the store is drawn and a screenshot taken.
TEST(BrimstallWindow, DrawsTheStoreAndWritesAScreenshotOfTheLastFrame) {
    const auto dir = std::filesystem::temp_directory_path() / ("brimstall-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto shot = dir / "store.png";
    // The store opens black and clears over its first second of real time: enough frames for that.
    const auto r = brimstall::testing::RunGame("--scene 2 --frames 300 --data-dir " + dir.string() +
                                               " --screenshot " + shot.string());
    ASSERT_EQ(r.status, 0) << r.output;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_GT(w, 0);
    // The top middle of the picture is the sales floor's ceiling (#E6E3DA), facing away from
    // the sun: lit by the day's ambient light (0.4) alone.
    const unsigned char* top = pixels + (5 * w + w / 2) * 3;
    EXPECT_NEAR(top[0], 0xE6 * 0.4, 3);
    EXPECT_NEAR(top[1], 0xE3 * 0.4, 3);
    EXPECT_NEAR(top[2], 0xDA * 0.4, 3);
    stbi_image_free(pixels);
    std::filesystem::remove_all(dir);
}

} // namespace
