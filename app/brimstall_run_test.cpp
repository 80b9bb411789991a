#include <gtest/gtest.h>

#include "app/run_game.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using brimstall::testing::RunGame;

class BrimstallBinary : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("brimstall-run-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(BrimstallBinary, RunsTheStoreHeadlessAndStopsCleanly) {
    const auto r = RunGame("--headless --scene 2 --frames 30 --data-dir " + dir.string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Brimstall stopped"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "GameData.dat")) << "the store saves when the game quits";
}

// Every scene of the build list with every game type the binary knows: not one error.
TEST_F(BrimstallBinary, EverySceneOfTheBuildListRunsCleanly) {
    for (int scene = 0; scene < 3; ++scene) {
        const auto r = RunGame("--headless --scene " + std::to_string(scene) + " --frames 3 --data-dir " + dir.string());
        EXPECT_EQ(r.status, 0) << scene << ": " << r.output;
        EXPECT_EQ(r.output.find("[error]"), std::string::npos) << scene << ": " << r.output;
        EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << scene << ": " << r.output;
    }
}

TEST_F(BrimstallBinary, RefusesBadOptionsAndScenesWithANonZeroExit) {
    auto r = RunGame("--no-such-option");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("unknown option '--no-such-option'"), std::string::npos);
    EXPECT_NE(r.output.find("usage:"), std::string::npos);
    r = RunGame("--headless --scene 9 --frames 1 --data-dir " + dir.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("there is no scene 9"), std::string::npos);
    r = RunGame("--headless --frames 1 --screenshot x.png --data-dir " + dir.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("screenshots need the window"), std::string::npos);
}

// Without a display the window would draw nowhere: the game says so rather than run unseen.
TEST_F(BrimstallBinary, WithoutADisplayTheWindowIsRefused) {
    const auto r = RunGame("--scene 2 --frames 3 --data-dir " + dir.string(), "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("no display for the window"), std::string::npos) << r.output;
}

TEST_F(BrimstallBinary, AnswersHelpAndVersion) {
    auto r = RunGame("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "Brimstall 1.0.0\n");
    r = RunGame("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("--headless"), std::string::npos);
}

} // namespace
