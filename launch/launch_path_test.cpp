/*
 * Plays whole runs of the game through the shipped scenes by tapping buttons and waiting for
 * objects or scenes to appear. The fixture's helpers are the legs of the journey, and each relies
 * on the one before: LaunchToHome ends in the home scene, PlayIntoTheStore starts there and ends
 * in the store, and GoHome needs the store's HUD. The tests differ in the preferences they store
 * before the launch scene loads, which decide between a first run and a later one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "launch/scenes/game_initializer.h"
#include "launch/scenes/scene_loader.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/console/log_console.h"
#include "platform/core/game_object.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_testing.h"
#include "store/seams/tutorial.h"
#include "store/state/data_manager.h"
#include "store/state/save_system.h"

namespace Velmora::Brimstall {
namespace {

namespace ui = platform::testing;

// These are object paths in the shipped scenes, so renaming or moving one of the objects there
// breaks the lookups here.
constexpr const char* kPrivacyPanel = "Launch Canvas/Privacy Panel";
constexpr const char* kContinue = "Launch Canvas/Loading Screen/Continue";
constexpr const char* kPlay = "Main Menu/Play";
constexpr const char* kTapToContinue = "Scene Loader/Loading Panel/Tap To Continue";

// The game as a player meets it, headless and from the shipped scenes: the launch screen, the
// home menu, Play through the loading panel into the store, and home again.
struct LaunchPathTest : ::testing::Test {
    // The flag reset below matters because it is static and outlives each test's world: left true,
    // it would make GameInitializer::Start return before it looks at the privacy choice.
    LaunchPathTest() {
        world.SetStep(1.0f / 30.0f);
        world.UseData();
        // A new run of the game: the ad service has not started yet.
        GameInitializer::mobileAdsInitialized = false;
        // The shipped launch shows an app-open ad; here it closes itself at once, but for the
        // test of that ad.
        platform::ads::AdService::Of(world.world()).behaviour(platform::ads::AdKind::AppOpen).closeAfterSeconds = 0.1f;
    }

    std::string Scene() { return world.world().activeScene()->name(); }
    // Tells only that the object is active; something may still cover it, which Tap finds out.
    bool Shown(const char* path) {
        const platform::GameObject* object = ui::FindPath(world.world(), path);
        return object && object->activeInHierarchy();
    }
    // Seconds become a limit in steps at the fixture's 30 steps a second, so 6 s allows 180 steps.
    // Changing SetStep means changing the factor here and in WaitScene.
    bool WaitShown(const char* path, double seconds) {
        return world.StepUntil([&] { return Shown(path); }, static_cast<int>(seconds * 30));
    }
    bool WaitScene(const std::string& name, double seconds) {
        return world.StepUntil([&] { return Scene() == name; }, static_cast<int>(seconds * 30));
    }
    // False both when the button is not found and when the click does not get through, so tests
    // also use it to show that something is in the way.
    bool Tap(const char* path) {
        platform::Button* button = ui::FindAt<platform::Button>(world.world(), path);
        return button && ui::Click(*button, world.step());
    }
    void LaunchToHome() {
        ASSERT_TRUE(WaitShown(kContinue, 6)) << "the bar fills in 4.5 s";
        ASSERT_TRUE(Tap(kContinue));
        ASSERT_TRUE(WaitScene("Home", 2));
    }
    // The argument is the longest wait for Play to appear, and not a fixed pause: a first game
    // needs seconds for the intro, a later one hardly any.
    void PlayIntoTheStore(double introSeconds) {
        ASSERT_TRUE(WaitShown(kPlay, introSeconds));
        // The menu's fade catches taps until it has cleared, 2 s after the scene started.
        world.StepSeconds(2);
        ASSERT_TRUE(Tap(kPlay));
        ASSERT_TRUE(WaitShown(kTapToContinue, 6)) << "about 3 s of bar, then 1 s at 100 %";
        EXPECT_EQ(Scene(), "Home") << "the store waits for the tap";
        ASSERT_TRUE(Tap(kTapToContinue));
        ASSERT_TRUE(WaitScene("Store", 1));
        // One more frame lets the new scene's objects run before the data manager is read.
        world.Step();
        ASSERT_NE(DataManager::Instance, nullptr);
    }
    void GoHome() {
        ASSERT_TRUE(Tap("HUD/Home"));
        ASSERT_TRUE(WaitScene("Home", 8));
        world.Step();
    }

    platform::testing::HeadlessWorld world;
    ui::ScreenSizeScope screen{{1280, 720}};
};

TEST_F(LaunchPathTest, AFirstRunChoosesOnThePrivacyPanelThenPlaysFromTheHomeMenuIntoTheStore) {
    ASSERT_TRUE(world.LoadScene("Launch"));
    world.StepSeconds(1);
    ASSERT_TRUE(Shown(kPrivacyPanel));
    // With no choice stored, neither Start nor the ad service's answer begins the load, so the
    // loading screen stays hidden.
    EXPECT_FALSE(Shown(kContinue));
    ASSERT_TRUE(Tap("Launch Canvas/Privacy Panel/Accept"));
    EXPECT_TRUE(platform::Preferences::HasKey("PrivacyPolicySet"));
    ASSERT_NO_FATAL_FAILURE(LaunchToHome());

    // A first game: Play comes after the intro, and the store starts new.
    world.StepSeconds(15);
    // With the 10 s limit on the next line, Play has to come between about 15 and 25 s after the
    // home scene opens.
    EXPECT_FALSE(Shown(kPlay)) << "the intro plays first";
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheStore(10));
    EXPECT_EQ(DataManager::Instance->PlayerMoney(), platform::Decimal(2000));
    EXPECT_EQ(world.world().FindObjectsOfType<SceneLoader>(true).size(), 1u) << "one loader across the scenes";

    // Home again: the store is saved on leaving, and the unfinished first game is wiped at home.
    ASSERT_NO_FATAL_FAILURE(GoHome());
    // The expected log line holds the full path, so it has to be built from this world's own data
    // folder.
    const std::string wiped = "delete file: " + (world.dataFolder() / "GameData.dat").string();
    EXPECT_TRUE(world.log().Contains(wiped)) << wiped;
    EXPECT_FALSE(std::filesystem::exists(world.dataFolder() / "GameData.dat"));
    EXPECT_EQ(world.log().Count(platform::LogLevel::Error), 0u);
}

TEST_F(LaunchPathTest, ALaterRunGoesStraightHomeAndTheStoreKeepsWhatThePlayerHadAcrossAVisitHome) {
    // These are what an earlier run would have left behind, stored before the launch scene loads
    // and reads them.
    platform::Preferences::SetInt("PrivacyPolicySet", 1);
    platform::Preferences::SetInt(kTutorialCompletedKey, 1);
    platform::Preferences::SetInt("ActiveDebuger", 1);
    platform::LogConsole::SetVisible(false);
    ASSERT_TRUE(world.LoadScene("Launch"));
    world.Step();
    EXPECT_TRUE(platform::LogConsole::visible()) << "the console switched on in an earlier run is on from the launch screen";
    platform::LogConsole::SetVisible(false);
    EXPECT_FALSE(Tap("Launch Canvas/Privacy Panel/Accept")) << "the loading screen is over the panel at once";
    ASSERT_NO_FATAL_FAILURE(LaunchToHome());
    // One second is enough for Play here, because a finished tutorial skips the intro.
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheStore(1));

    // An amount other than the 2000 of a new game, so the checks below cannot pass on a fresh
    // store.
    DataManager::Instance->SetPlayerMoney(4321);
    ASSERT_NO_FATAL_FAILURE(GoHome());
    // Reads the save file itself; the second visit below then shows that the store also takes the
    // amount back from it.
    EXPECT_EQ(SaveSystem::LoadData("GameData").data.PlayerMoney, platform::Decimal(4321)) << "saved on the way home";

    ASSERT_NO_FATAL_FAILURE(PlayIntoTheStore(1));
    EXPECT_EQ(DataManager::Instance->PlayerMoney(), platform::Decimal(4321));
    EXPECT_EQ(world.log().Count(platform::LogLevel::Error), 0u);
}

TEST_F(LaunchPathTest, TheAppOpenAdCoversTheLaunchUntilClosedAndComesAgainOnReturnToTheGame) {
    platform::ads::AdService& ads = platform::ads::AdService::Of(world.world());
    const auto appOpenOnScreen = [&] {
        // There may be no ad on screen at all, so that is tested before its kind.
        return ads.adOnScreen() && ads.adOnScreen()->kind() == platform::ads::AdKind::AppOpen;
    };
    // With 0 the ad stays until its Close button is tapped; the fixture's 0.1 would take it away
    // before the test could look.
    ads.behaviour(platform::ads::AdKind::AppOpen).closeAfterSeconds = 0;
    ASSERT_TRUE(world.LoadScene("Launch"));
    world.StepSeconds(1);
    ASSERT_TRUE(Tap("Launch Canvas/Privacy Panel/Accept"));
    // Accept starts the ad's routine, which waits 0.1 s and then 2.5 s: about 78 steps of the 120
    // allowed.
    ASSERT_TRUE(world.StepUntil(appOpenOnScreen, 4 * 30));
    EXPECT_TRUE(world.log().Contains("Showing app open ad."));
    // The continue button becomes active beneath the ad, so being shown and being tappable are
    // checked apart.
    ASSERT_TRUE(WaitShown(kContinue, 6));
    EXPECT_FALSE(Tap(kContinue)) << "the ad is over the launch screen";
    ASSERT_TRUE(Tap("Ad Overlay/Full Screen Ad/Close"));
    world.Step();
    EXPECT_FALSE(appOpenOnScreen());
    ASSERT_TRUE(Tap(kContinue));
    ASSERT_TRUE(WaitScene("Home", 2));

    world.world().NotifyApplicationPause(true);
    world.StepSeconds(1);
    // Going to the background must not bring the ad up; only the return does.
    EXPECT_FALSE(appOpenOnScreen());
    world.world().NotifyApplicationPause(false);
    ASSERT_TRUE(world.StepUntil(appOpenOnScreen, 3 * 30)) << "shown 2 s after the return";
    EXPECT_TRUE(world.log().Contains("App State changed to : Foreground"));
    EXPECT_EQ(world.log().Count(platform::LogLevel::Error), 0u);
}

} // namespace
} // namespace Velmora::Brimstall
