/*
 * Plays the shipped scenes with their real loader, save file and buttons, to check that the data
 * and the code fit together. The long test makes a round trip: the store's home button leads to
 * Home through the panel and saves the store, then a tap-to-continue load leads back and finds the
 * same money. The second test opens each shipped scene in a world of its own and expects exactly
 * one loader with its panel hidden.
 */
#include "launch/scenes/scene_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/game_object.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_testing.h"
#include "store/state/data_manager.h"
#include "store/seams/tutorial.h"
#include "store/state/save_system.h"

namespace Velmora::Brimstall {
namespace {

using platform::testing::Click;
using platform::testing::FindAt;
using platform::testing::TextOf;

constexpr const char* kPanel = "Scene Loader/Loading Panel";

// The shipped scenes, as the player moves between them.
struct ShippedSceneLoaderTest : ::testing::Test {
    void SetUp() override { world.UseData(); }
    std::string Scene() { return world.world().activeScene()->name(); }
    bool PanelShown() { return platform::testing::FindPath(world.world(), kPanel)->activeInHierarchy(); }
    // One loader after a scene change means that the new scene's copy has destroyed itself.
    std::size_t Loaders() { return world.world().FindObjectsOfType<SceneLoader>(true).size(); }

    platform::testing::HeadlessWorld world;
};

TEST_F(ShippedSceneLoaderTest, TheStoresHomeButtonGoesHomeThroughTheLoadingPanelAndSavesTheStore) {
    // Past the first game, so that the home menu keeps the save.
    platform::Preferences::SetInt(kTutorialCompletedKey, 1);
    ASSERT_TRUE(world.LoadScene("Store"));
    world.Step();
    ASSERT_EQ(Loaders(), 1u);
    EXPECT_FALSE(PanelShown());
    // An amount picked to be recognised: it is looked for in the save file and again after the
    // return to the store.
    DataManager::Instance->SetPlayerMoney(4321);

    ASSERT_TRUE(Click(*FindAt<platform::Button>(world.world(), "HUD/Home")));
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(TextOf(world.world(), std::string(kPanel) + "/Loading Bar/Percentage"), "0 %");
    ASSERT_TRUE(world.StepUntil([this] { return Scene() == "Home"; }, 300));
    EXPECT_TRUE(std::filesystem::exists(world.dataFolder() / "GameData.dat"));
    EXPECT_EQ(SaveSystem::LoadData("GameData").data.PlayerMoney, platform::Decimal(4321));
    // The scene is active before the loader's coroutine sees the load as done; it hides the panel
    // on its next pass.
    world.Step();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Loaders(), 1u) << "the home scene's copy removed itself";

    // Play, as the home menu asks for it: the store waits for the tap on its panel.
    SceneLoader::instance->LoadSceneNoWithContinue(2);
    // The reference stays good across the change of scene, since the button belongs to the loader
    // that survives it.
    platform::Button& tap = *SceneLoader::instance->TapToContinue;
    ASSERT_TRUE(world.StepUntil([&] { return tap.gameObject().activeInHierarchy(); }, 300));
    EXPECT_EQ(TextOf(world.world(), std::string(kPanel) + "/Loading Bar/Percentage"), "100 %");
    EXPECT_EQ(TextOf(world.world(), std::string(kPanel) + "/Tap To Continue/Label"), "Tap to continue");
    EXPECT_EQ(Scene(), "Home");
    ASSERT_TRUE(Click(tap));
    // Only a few steps are allowed: the store is already loaded and held, so the tap has just its
    // activation left to wait for.
    ASSERT_TRUE(world.StepUntil([this] { return Scene() == "Store"; }, 5));
    world.Step();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Loaders(), 1u);
    EXPECT_EQ(DataManager::Instance->PlayerMoney(), platform::Decimal(4321));
    EXPECT_EQ(world.log().Count(platform::LogLevel::Error), 0u);
}

TEST(ShippedScenes, EachHoldsALoaderSoThatAStartAnywhereHasOne) {
    for (const char* scene : {"Launch", "Home", "Store"}) {
        SCOPED_TRACE(scene);
        // A new world for each scene, so that no loader carried over from the scene before can
        // stand in for a missing one.
        platform::testing::HeadlessWorld world;
        world.UseData();
        ASSERT_TRUE(world.LoadScene(scene));
        world.Step();
        ASSERT_TRUE(SceneLoader::instance);
        EXPECT_EQ(world.world().FindObjectsOfType<SceneLoader>(true).size(), 1u);
        EXPECT_FALSE(SceneLoader::instance->LoadingPanel->activeInHierarchy());
        EXPECT_EQ(world.log().Count(platform::LogLevel::Error), 0u);
    }
}

} // namespace
} // namespace Velmora::Brimstall
