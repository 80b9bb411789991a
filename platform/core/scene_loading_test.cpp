#include <gtest/gtest.h>

#include "platform/testing/headless_world.h"

namespace platform {
namespace {

struct SceneLoading : ::testing::Test {
    void SetUp() override { world.UseData(std::filesystem::path(BRIM_SOURCE_DIR) / "platform/data/testdata"); }
    testing::HeadlessWorld world;
};

TEST_F(SceneLoading, LoadByNameHappensAtTheEndOfTheFrame) {
    ASSERT_TRUE(world.LoadScene("Second"));
    world.world().LoadScene("Wired");
    EXPECT_EQ(world.world().activeScene()->name(), "Second");
    world.Step();
    EXPECT_EQ(world.world().activeScene()->name(), "Wired");
    EXPECT_EQ(world.world().activeScene()->buildIndex(), 2);
    EXPECT_EQ(world.world().Find("S"), nullptr);
}

TEST_F(SceneLoading, HeldBackgroundLoadStopsAtNinetyPercentUntilAllowed) {
    ASSERT_TRUE(world.LoadScene("Second"));
    auto op = world.world().LoadSceneAsync(2);
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    EXPECT_EQ(op->progress(), 0.0f);
    world.Step(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.world().activeScene()->name(), "Second");
    op->allowSceneActivation = true;
    world.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(world.world().activeScene()->name(), "Wired");
}

TEST_F(SceneLoading, LeavingASceneIsAnnouncedWhileItIsStillWhole) {
    ASSERT_TRUE(world.LoadScene("Second"));
    std::vector<std::string> left;
    bool objectsAlive = false;
    world.world().sceneUnloading().Subscribe([&](const Scene& scene) {
        left.push_back(scene.name());
        objectsAlive = world.world().Find("S") != nullptr;
    });
    world.world().LoadScene("Wired");
    world.Step();
    EXPECT_EQ(left, (std::vector<std::string>{"Second"}));
    EXPECT_TRUE(objectsAlive);
}

TEST_F(SceneLoading, UnknownScenesAreRefusedWithAnError) {
    EXPECT_EQ(world.world().LoadSceneAsync("Elsewhere"), nullptr);
    world.world().LoadScene(42);
    world.Step();
    EXPECT_EQ(world.log().Count(LogLevel::Error), 2u);
}

} // namespace
} // namespace platform
