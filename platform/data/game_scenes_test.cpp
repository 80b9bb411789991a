#include <gtest/gtest.h>

#include "platform/testing/headless_world.h"

namespace platform {
namespace {

// The game's own data folder: every scene in the build list loads without a single error.
TEST(GameScenes, EverySceneOfTheBuildListLoadsCleanly) {
    testing::HeadlessWorld world;
    world.UseData();
    ASSERT_EQ(world.world().buildScenes(), (std::vector<std::string>{"Launch", "Home", "Store"}));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(world.LoadScene(i));
        world.Step(3);
        EXPECT_EQ(world.world().activeScene()->buildIndex(), i);
    }
    for (const auto& entry : world.log().entries()) EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
    EXPECT_EQ(world.world().FindGameObjectsWithTag("Furniture").size(), 4u);
}

} // namespace
} // namespace platform
