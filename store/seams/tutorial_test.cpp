/*
 * Follows a milestone report through the seam to a recording task list in each state of the
 * tutorial: running with no list, running with one, completed, and running again once the list is
 * destroyed.
 */
#include "store/seams/tutorial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "store/seams/scene_requests.h"
#include "store/seams/testing/reported_milestones.h"

namespace Velmora::Brimstall {
namespace {

struct TutorialTest : ::testing::Test {
    // This body runs before the world member is destroyed, so the preferences are still there to
    // clean.
    ~TutorialTest() override { platform::Preferences::DeleteKey(kTutorialCompletedKey); }
    platform::testing::HeadlessWorld world;
};

TEST_F(TutorialTest, AMilestoneReachesTheRegisteredTaskListByNameOnlyWhileTheTutorialRuns) {
    platform::Preferences::DeleteKey(kTutorialCompletedKey);
    EXPECT_TRUE(TutorialRunning());
    CompleteTutorialTask(milestone::kStoreOpened);

    platform::GameObject* holder = world.Create("Tutorial");
    // Adding the component registers it, since its Awake calls Register.
    auto* tasks = holder->AddComponent<testing::ReportedMilestones>();
    EXPECT_EQ(ITutorialTasks::instance(), tasks);
    EXPECT_EQ(ISceneRequests::instance(), nullptr) << "each seam holds its own registration";
    CompleteTutorialTask(milestone::kStoreOpened);
    CompleteTutorialTask(milestone::kPriceSet);
    const std::vector<std::string> heard = testing::Milestones({milestone::kStoreOpened, milestone::kPriceSet});
    EXPECT_EQ(tasks->reported, heard);

    platform::Preferences::SetInt(kTutorialCompletedKey, 1);
    EXPECT_FALSE(TutorialRunning());
    CompleteTutorialTask(milestone::kStoreOpened);
    // Still the two earlier names: the report made after completion was dropped.
    EXPECT_EQ(tasks->reported, heard);

    // With the key gone the tutorial runs again, so the last report passes that check and really
    // meets the empty seam.
    platform::Preferences::DeleteKey(kTutorialCompletedKey);
    world.world().Destroy(holder);
    world.Step();
    EXPECT_EQ(ITutorialTasks::instance(), nullptr) << "the seam does not keep its task list alive";
    CompleteTutorialTask(milestone::kStoreOpened);
}

} // namespace
} // namespace Velmora::Brimstall
