#include "store/seams/tutorial.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "store/seams/scene_requests.h"
#include "store/seams/tutorial_tasks.h"

namespace Velmora::Brimstall {
namespace {

class TaskList : public platform::Component, public ITutorialTasks {
public:
    int completed = 0;
    int currentTaskIndex() const override { return completed; }
    void CompleteCurrentTask() override { ++completed; }
};

struct TutorialTest : ::testing::Test {
    ~TutorialTest() override { platform::Preferences::DeleteKey(kTutorialCompletedKey); }
    platform::testing::HeadlessWorld world;
};

TEST_F(TutorialTest, AMilestoneStepsTheRegisteredTaskListOnlyWhileTheTutorialRuns) {
    platform::Preferences::DeleteKey(kTutorialCompletedKey);
    EXPECT_TRUE(TutorialRunning());
    CompleteTutorialTask(milestone::kStoreOpened);

    platform::GameObject* holder = world.Create("Tutorial");
    TaskList* tasks = holder->AddComponent<TaskList>();
    ITutorialTasks::Register(*tasks);
    EXPECT_EQ(ITutorialTasks::instance(), tasks);
    EXPECT_EQ(ISceneRequests::instance(), nullptr) << "each seam holds its own registration";
    CompleteTutorialTask(milestone::kStoreOpened);
    CompleteTutorialTask(milestone::kStoreOpened);
    EXPECT_EQ(tasks->completed, 2);

    platform::Preferences::SetInt(kTutorialCompletedKey, 1);
    EXPECT_FALSE(TutorialRunning());
    CompleteTutorialTask(milestone::kStoreOpened);
    EXPECT_EQ(tasks->completed, 2);

    platform::Preferences::DeleteKey(kTutorialCompletedKey);
    world.world().Destroy(holder);
    world.Step();
    EXPECT_EQ(ITutorialTasks::instance(), nullptr) << "the seam does not keep its task list alive";
    CompleteTutorialTask(milestone::kStoreOpened);
}

} // namespace
} // namespace Velmora::Brimstall
