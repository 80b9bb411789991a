#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/run_game.h"

namespace {

namespace fs = std::filesystem;

struct PlaythroughRun : ::testing::Test {
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brimstall-play-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    brimstall::testing::RunResult Play(const std::string& script) {
        std::ofstream(dir / "check.play") << script;
        return brimstall::testing::RunGame("--data-dir " + (dir / "data").string() + " --play " +
                                           (dir / "check.play").string() + " --play-output " + (dir / "shots").string());
    }
    fs::path dir;
};

// The HUD's texts and the save agree with a new game, and the screenshot is kept by number.
TEST_F(PlaythroughRun, AScriptThatHoldsEndsWell) {
    const auto r = Play("scene Store\npref set TutorialCompleted 1\nwait 30 frames\n"
                        "expect text \"HUD/Stats/Money\" contains \"2,000.00\"\nscreenshot start\n"
                        "expect save PlayerMoney = 2000\nexpect save CurrentLevel >= 1\nexpect save CurrentMission.MissionID = 1\n"
                        "wait until hidden \"Shop/Close\" within 1 s\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir / "shots" / "01-start.png"));
}

// The first line that does not hold stops the run: named with its line, the screen kept.
TEST_F(PlaythroughRun, AFailedLineIsNamedAndTheScreenKept) {
    const auto r = Play("scene Store\nwait 10 frames\nexpect text \"HUD/Stats/Money\" \"$5.00\"\nwait 1000 frames\n");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("check.play:3: \"HUD/Stats/Money\" shows \"$ 2,000.00\""), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(dir / "shots" / "01-failed.png"));
}

// Crowding the store past the floor's spots for shelving units would stack them in one another.
TEST_F(PlaythroughRun, CrowdingMoreUnitsThanTheFloorHoldsIsRefused) {
    const auto r = Play("scene Store\nwait 10 frames\ncrowd store to 37 units and 0 boxes\n");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("check.play:3: only 36 shelving units fit in the store, not 37"), std::string::npos) << r.output;
}

// A restart quits the game as a player would (the store saves) and starts the program again,
// which reads the same save and goes on with the script, numbering screenshots on.
TEST_F(PlaythroughRun, ARestartStartsTheGameAgainAndPlaysOn) {
    const auto r = Play("scene Store\npref set TutorialCompleted 1\nwait 30 frames\nscreenshot before\n"
                        "press `\nwait 2 frames\npress F1\nwait 2 frames\nrestart\nwait 30 frames\nscreenshot after\n"
                        "expect text \"HUD/Stats/Money\" contains \"3,000.00\"\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("check.play:9: the game quits and starts again"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(dir / "shots" / "01-before.png"));
    EXPECT_TRUE(fs::exists(dir / "shots" / "02-after.png"));
}

// The save's switch away and back brings an app-open ad only when the service fills it; the
// no fill set at the head holds over a restart, and a later line can bring the fill back.
TEST_F(PlaythroughRun, AdSettingsHoldFromTheHeadAndOverARestart) {
    const char* closed = "wait 3 s\nexpect hidden \"Ad Overlay/Full Screen Ad\"\n";
    const auto r = Play(std::string("ads app open no fill\nscene Store\npref set TutorialCompleted 1\nwait 1 s\n") +
                        "expect save PlayerMoney = 2000\n" + closed + "restart\nwait 1 s\nexpect save PlayerMoney = 2000\n" +
                        closed + "ads app open fill\nexpect save PlayerMoney = 2000\n" +
                        "wait until shown \"Ad Overlay/Full Screen Ad\" within 3 s\n");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(PlaythroughRun, ABadScriptIsRefusedBeforeTheWindowOpens) {
    const auto r = Play("scene Store\nwalk to the door\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("check.play:2: expected walk to $Q within $N | walk to $N $N within $N"), std::string::npos)
        << r.output;
}

} // namespace
