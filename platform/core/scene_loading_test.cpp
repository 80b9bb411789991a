/*
 * Checks when queued scene loads take effect, what their operations report and how failures end.
 * One fixture reads scenes from data files, the other builds them in code so that reading time and
 * failure can be set. The tests queue a load, step the headless world by whole frames and then
 * look at the active scene, its objects and the error count.
 */
#include <gtest/gtest.h>

#include "platform/testing/code_scene_source.h"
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
    // The call only queues the load, so the old scene is still active until the step ends.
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
    // The first step reads the scene and reports 0.9; the other four find activation held.
    world.Step(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.world().activeScene()->name(), "Second");
    op->allowSceneActivation = true;
    // One step is enough, because 0.9 was already reported in an earlier frame.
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
        // Looked up inside the callback, since the object is due to go as soon as the callback
        // returns.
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
    // One error comes from the unknown name and one from the index out of range. Neither load was
    // queued, so the step adds none.
    EXPECT_EQ(world.log().Count(LogLevel::Error), 2u);
}

// Scenes built in code: a plain one, one whose reading takes two seconds, one filed in a folder.
struct SlowSceneLoading : ::testing::Test {
    void SetUp() override {
        source->Add("Start", [](World& w) { w.CreateObject("Start Object"); });
        source->Add("Slow", [](World& w) { w.CreateObject("Slow Object"); }, 2.0f);
        source->Add("Levels/Far", [](World& w) { w.CreateObject("Far Object"); });
        ASSERT_TRUE(world.LoadScene("Start"));
    }
    // With frames of 0.1 s, the two-second read spans 20 frames. The world must be declared before
    // the source, whose initializer uses it.
    testing::HeadlessWorld world{0.1f};
    std::shared_ptr<testing::CodeSceneSource> source = testing::CodeSceneSource::Install(world.world());
};

TEST_F(SlowSceneLoading, ABackgroundLoadReportsNinetyPercentOnlyOnceTheSceneIsRead) {
    auto op = world.world().LoadSceneAsync("Slow");
    op->allowSceneActivation = false;
    // Read from the end of the first frame, whole 2 s later.
    world.Step(20);
    // Reading starts at the end of step 1, so after step 20 only 1.9 s have passed; step 21
    // completes the 2 s.
    EXPECT_EQ(op->progress(), 0.0f);
    world.Step();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    op->allowSceneActivation = true;
    world.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(world.world().Find("Slow Object"), nullptr);
}

TEST_F(SlowSceneLoading, AnUnreadableSceneEndsTheLoadAsDoneWithNothingLoaded) {
    source->Break("Slow");
    auto op = world.world().LoadSceneAsync(1);
    op->allowSceneActivation = false;
    world.Step();
    // A failed read ends the operation before the activation flag is looked at, so holding it
    // makes no difference.
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 0.0f);
    EXPECT_EQ(world.world().activeScene()->name(), "Start");
    EXPECT_NE(world.world().Find("Start Object"), nullptr);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 1u);
}

TEST_F(SlowSceneLoading, ASceneInAFolderIsFoundByItsBareName) {
    auto op = world.world().LoadSceneAsync("Far");
    ASSERT_TRUE(op);
    // The first step reads the scene and reports 0.9, the second builds it.
    world.Step(2);
    EXPECT_EQ(world.world().activeScene()->name(), "Levels/Far");
    EXPECT_EQ(world.world().activeScene()->buildIndex(), 2);
}

} // namespace
} // namespace platform
