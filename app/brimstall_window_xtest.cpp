#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stb_image.h>
#include <unistd.h>

#include "app/run_game.h"
#include "app/running_game.h"

#include <csignal>

namespace {

// The real binary in a window on a virtual display: the store is drawn and a screenshot taken.
TEST(BrimstallWindow, DrawsTheStoreAndWritesAScreenshotOfTheLastFrame) {
    const auto dir = std::filesystem::temp_directory_path() / ("brimstall-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto shot = dir / "store.png";
    // A player past the tutorial: no intro camera, no tutorial dimming the view.
    std::filesystem::create_directories(dir);
    const auto script = dir / "tutorial-done.play";
    { std::ofstream(script) << "pref set TutorialCompleted 1\nwait 1 frames\n"; }
    ASSERT_EQ(brimstall::testing::RunGame("--data-dir " + dir.string() + " --play " + script.string() + " --play-output " + dir.string()).status, 0);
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

// In the window too a quit signal is an orderly quit: the loop ends and the store is saved.
TEST(BrimstallWindow, QuitSignalsCloseTheWindowInOrderAndTheStoreIsSaved) {
    const auto dir = std::filesystem::temp_directory_path() / ("brimstall-window-signal-" + std::to_string(::getpid()));
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        std::filesystem::remove_all(dir);
        brimstall::testing::RunningGame game("--scene 2 --data-dir " + dir.string(), dir.string() + ".log");
        ASSERT_TRUE(game.WaitFor("Brimstall is running", std::chrono::seconds(60))) << game.output();
        const auto r = game.Stop(signal);
        std::filesystem::remove(dir.string() + ".log");
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find(signal == SIGTERM ? "asked to stop (SIGTERM)" : "asked to stop (SIGINT)"), std::string::npos)
            << r.output;
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / "GameData.dat"));
    }
    std::filesystem::remove_all(dir);
}

} // namespace
