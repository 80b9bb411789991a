/*
 * Starts the built game as a process of its own and checks what can be seen from outside: the exit
 * status, the printed text and the files left in the data folder. The fixture supplies a scratch
 * folder that the cases hand over with --data-dir. Runs with a frame limit end by themselves; the
 * signal case starts a game without one, waits for its log line and then stops it. Status 0 is a
 * good stop, 1 a run that failed and 2 a refused option or scene.
 */
#include <gtest/gtest.h>

#include "app/run_game.h"
#include "app/running_game.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using brimstall::testing::RunGame;
using brimstall::testing::RunningGame;

// The process id in the folder's name keeps test processes that run side by side apart. Cases
// within one process share the name, so the folder is cleared before a case as well as after it.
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
    // Thirty headless steps of 1/60 s make half a second of game time. The test does not create
    // the folder, so finding it afterwards shows that the game did.
    const auto r = RunGame("--headless --scene 2 --frames 30 --data-dir " + dir.string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Brimstall stopped"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "GameData.dat")) << "the store saves when the game quits";
}

// Every scene of the build list with every game type the binary knows: not one error or warning,
// also on a machine without network, where the season clock's time request fails.
TEST_F(BrimstallBinary, EverySceneOfTheBuildListRunsCleanly) {
    for (int scene = 0; scene < 3; ++scene) {
        // The folder is kept between the rounds, so a later scene starts from whatever the run
        // before it left there.
        const auto r = RunGame("--headless --scene " + std::to_string(scene) + " --frames 3 --data-dir " + dir.string());
        EXPECT_EQ(r.status, 0) << scene << ": " << r.output;
        EXPECT_EQ(r.output.find("[error]"), std::string::npos) << scene << ": " << r.output;
        EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << scene << ": " << r.output;
    }
}

// Stopped by the system or by Ctrl+C, the headless game quits as the player's quit does: it saves.
TEST_F(BrimstallBinary, QuitSignalsStopTheHeadlessGameInOrderAndItSaves) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        // Cleared in each round, so that a save found at the end comes from this round's signal.
        // The log lies beside the folder, not in it, and therefore needs its own removal below.
        std::filesystem::remove_all(dir);
        RunningGame game("--headless --scene 2 --data-dir " + dir.string(), dir.string() + ".log");
        // The game logs this line after its first frame, so the signal meets a scene that has
        // started and has something to save.
        ASSERT_TRUE(game.WaitFor("Brimstall is running", std::chrono::seconds(60))) << game.output();
        EXPECT_FALSE(std::filesystem::exists(dir / "GameData.dat"));
        const auto r = game.Stop(signal);
        std::filesystem::remove(dir.string() + ".log");
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find(std::string("asked to stop (") + (signal == SIGTERM  ? "SIGTERM"
                                                                  : signal == SIGINT ? "SIGINT"
                                                                                     : "SIGHUP")),
                  std::string::npos)
            << r.output;
        EXPECT_NE(r.output.find("Brimstall stopped"), std::string::npos) << r.output;
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / "GameData.dat"));
    }
}

// On a real read-only or full disk (a memory disk in a mount namespace of the run's own).
TEST_F(BrimstallBinary, AQuitWhoseSaveTheDiskRefusesExitsNonZeroWithTheReason) {
    // Tries the namespace with a command that does nothing first: where the system does not let
    // this user make one, the case is skipped instead of failing.
    if (std::system("unshare -rm true >/dev/null 2>&1") != 0) GTEST_SKIP() << "no mount namespace of our own here";
    const std::string folder = dir.string();
    // For the full disk, cat writes zeros until the 64k are used up and then fails; the "true"
    // after it lets the && chain go on to start the game.
    const struct {
        const char* name;
        std::string mount;
        const char* reason;
    } disks[] = {
        {"read-only folder", "mount -t tmpfs -o ro,size=1m tmpfs " + folder, "Read-only file system"},
        {"full disk", "mount -t tmpfs -o size=64k tmpfs " + folder + " && { cat /dev/zero >" + folder + "/filler; true; }",
         "No space left on device"},
    };
    for (const auto& disk : disks) {
        SCOPED_TRACE(disk.name);
        // The mount point has to exist before the memory disk can be laid over it.
        std::filesystem::create_directories(dir);
        // The game's program and options follow the sh -c text, so they arrive as $0 and $@.
        // Because of exec the game takes the shell's place, and the status seen here is the game's
        // own.
        const auto r = RunGame("--headless --scene 2 --frames 30 --data-dir " + folder,
                               "unshare -rm sh -c '" + disk.mount + " 2>/dev/null && exec \"$0\" \"$@\"'");
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("brimstall: the game could not be saved: "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(disk.reason), std::string::npos) << r.output;
        EXPECT_FALSE(std::filesystem::exists(dir / "GameData.dat")) << "the memory disk went with the run";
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
    // This one exits with 1, not 2: the options parse well and the frame runs, and the failure
    // shows when the picture is asked for after the loop.
    r = RunGame("--headless --frames 1 --screenshot x.png --data-dir " + dir.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("screenshots need the window"), std::string::npos);
}

// Without a display the window would draw nowhere: the game says so rather than run unseen.
TEST_F(BrimstallBinary, WithoutADisplayTheWindowIsRefused) {
    // Both variables are taken away, so that neither X11 nor Wayland offers a display.
    const auto r = RunGame("--scene 2 --frames 3 --data-dir " + dir.string(), "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("no display for the window"), std::string::npos) << r.output;
}

TEST_F(BrimstallBinary, AnswersHelpAndVersion) {
    // Both questions are answered before a data folder is made, so no --data-dir is passed. The
    // version is compared as the whole output: one more printed line would fail the case.
    auto r = RunGame("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "Brimstall 1.0.0\n");
    r = RunGame("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("--headless"), std::string::npos);
}

} // namespace
