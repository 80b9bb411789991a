/*
 * Checks the splash in a headless world through its effects: the application settings, the stored
 * privacy key, the panel's active state and the scene requests. The fixture registers a recording
 * loader before the splash exists, because Start may ask for a scene during the first step. Each
 * test then opens the splash and presses its buttons by calling the methods directly.
 */
#include "launch/scenes/splash_scene_manager.h"

#include <gtest/gtest.h>

#include "launch/scenes/game_initializer.h"
#include "platform/core/game_object.h"
#include "platform/services/application.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "store/seams/scene_requests.h"

namespace Velmora::Brimstall {
namespace {

// What the splash asks of the scene loader, in order: "now 1", "tap 2".
struct SceneRequestRecorder : platform::Component, ISceneRequests {
    std::vector<std::string> asked;
    void LoadSceneNo(int buildIndex) override { asked.push_back("now " + std::to_string(buildIndex)); }
    void LoadSceneNoWithContinue(int buildIndex) override { asked.push_back("tap " + std::to_string(buildIndex)); }
};

// The splash sets process-wide settings; the next test starts from the defaults.
void ResetApplication() {
    platform::Application::SetTargetFrameRate(-1);
    platform::Application::SetScreenNeverSleeps(false);
}

struct SplashTest : ::testing::Test {
    platform::testing::HeadlessWorld world;
    SceneRequestRecorder* loader = nullptr;
    SplashSceneManager* splash = nullptr;

    SplashTest() {
        loader = world.Create("Scene Loader")->AddComponent<SceneRequestRecorder>();
        ISceneRequests::Register(*loader);
    }
    ~SplashTest() override { ResetApplication(); }
    void Open() {
        // The step lets Awake and Start run, so preferences that Start reads must be set before
        // Open is called.
        splash = world.Create("Privacy Panel")->AddComponent<SplashSceneManager>();
        world.Step();
    }
};

TEST_F(SplashTest, AFirstRunShowsThePanelAndTheChoiceGoesHomeWithoutATapOnce) {
    Open();
    EXPECT_EQ(platform::Application::targetFrameRate(), 60);
    EXPECT_TRUE(platform::Application::screenNeverSleeps());
    EXPECT_TRUE(splash->gameObject().activeSelf());
    EXPECT_TRUE(loader->asked.empty());

    splash->Accept();
    splash->Decline();
    EXPECT_EQ(platform::Preferences::GetInt(GameInitializer::kPrivacyKey), 1);
    // Comparing the whole list checks the number of requests, their kind and the scene at once.
    EXPECT_EQ(loader->asked, std::vector<std::string>{"now 1"}) << "the second press is ignored";
}

TEST_F(SplashTest, ALaterRunGoesStraightToTheStoreBehindTheTapPanel) {
    platform::Preferences::SetInt(GameInitializer::kPrivacyKey, 1);
    Open();
    EXPECT_FALSE(splash->gameObject().activeSelf());
    EXPECT_EQ(loader->asked, std::vector<std::string>{"tap 2"});
    // Start has already made its request here, so this press must leave the list at one entry.
    splash->Accept();
    EXPECT_EQ(loader->asked.size(), 1u);
}

// Stays outside the fixture, which would register a loader, and so has to restore the application
// settings itself.
TEST(SplashWithoutLoaderTest, WithoutASceneLoaderTheChoiceIsKeptAndTheGapLogged) {
    platform::testing::HeadlessWorld world;
    SplashSceneManager* splash = world.Create("Privacy Panel")->AddComponent<SplashSceneManager>();
    world.Step();
    splash->Accept();
    EXPECT_TRUE(platform::Preferences::HasKey(GameInitializer::kPrivacyKey));
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Error, "no scene loader"));
    ResetApplication();
}

} // namespace
} // namespace Velmora::Brimstall
