/*
 * Drives the task manager in a headless world, frame by frame, and checks what a player would see
 * together with the index, the events and the stored key. TaskManagerFixture builds the manager
 * and its tasks; a test then changes those tasks, and the first world.Step() starts the tutorial,
 * so changes that matter to the opening task must come before it. The started and completed lists
 * record the order of the events. TeleportFixture adds a player and a screen fader for the tests
 * that move the player.
 */
#include "tutorial/tasks/tutorial_task_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/spotlight.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "store/day/screen_fader.h"
#include "store/player/player_controller.h"
#include "store/player/testing/player_rig.h"
#include "store/seams/ad_requests.h"
#include "store/seams/tutorial.h"
#include "tutorial/reach/destination_checker.h"

namespace {

using platform::GameObject;
using Velmora::Brimstall::kTutorialCompletedKey;

// An empty handle counts as off, so a check cannot pass on an object that was never set.
bool On(const platform::Handle<GameObject>& object) { return object && object->activeSelf(); }
// Looks for the highlight component itself, so one that is merely disabled still counts as lit.
bool Lit(const GameObject& object) { return !object.GetComponents<platform::SpotlightHighlight>().empty(); }

// An ad layer that counts what it is asked to show.
class CountingAds : public platform::Component, public Velmora::Brimstall::IAdRequests {
public:
    int interstitials = 0;
    void ShowRewarded() override {}
    void ShowInterstitial() override { ++interstitials; }
    bool InterstitialReady() const override { return true; }
    void ShowBannerWithNewPosition(Velmora::Brimstall::BannerAnchor) override {}
};

// A manager with `count` tasks, each with a panel and label, a UI target, a plain target and
// an object shown while it is open; the manager starts at the next frame.
struct TaskManagerFixture : ::testing::Test {
    // The key lives outside the world, so one left behind would keep the next test's tutorial from
    // starting. It is deleted before and after each test.
    TaskManagerFixture() { platform::Preferences::DeleteKey(kTutorialCompletedKey); }
    ~TaskManagerFixture() override { platform::Preferences::DeleteKey(kTutorialCompletedKey); }

    TutorialTaskManager& Make(int count) {
        GameObject* root = world.Create("Tutorial");
        manager = root->AddComponent<TutorialTaskManager>();
        GameObject* fade = world.Create("Fade", &root->transform());
        fade->AddComponent<platform::RectTransform>();
        manager->tutorialFadeImage = fade->AddComponent<platform::SpotlightFade>();
        // The overlay, the panels and the arrows begin switched off, so a check that they are on
        // proves that the manager did it.
        fade->SetActive(false);
        panels = world.Create("Panels", &root->transform());
        panels->SetActive(false);
        manager->TutorialPanelsParent = panels;
        GameObject* steps = world.Create("Steps", &root->transform());
        manager->tutorialSteps = steps->AddComponent<platform::Text>();
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            TutorialTask task;
            task.taskId = "task " + n;
            task.instruction = "Do thing " + n;
            GameObject* panel = world.Create("Panel " + n, &panels->transform());
            panel->SetActive(false);
            task.tutorialPanel = panel;
            task.instructionText = world.Create("Label " + n, &panel->transform())->AddComponent<platform::Text>();
            GameObject* button = world.Create("Button " + n);
            button->AddComponent<platform::RectTransform>();
            // A UI element, a plain object and an empty entry: the first is to be lit, the second
            // is not, and the third must simply be passed over.
            task.targetObject = {button, world.Create("Crate " + n), nullptr};
            GameObject* extra = world.Create("Arrow " + n);
            extra->SetActive(false);
            task.TaskRepestThings = {extra};
            manager->tutorialTasks.push_back(std::move(task));
        }
        // Listeners added in code stay with the event they were added to, not with copies.
        for (int i = 0; i < count; ++i) {
            Task(i).onTaskStart.AddListener([this, i] { started.push_back(i); });
            Task(i).onTaskComplete.AddListener([this, i] { completed.push_back(i); });
        }
        return *manager;
    }
    TutorialTask& Task(int i) { return manager->tutorialTasks[static_cast<std::size_t>(i)]; }
    std::string Steps() { return manager->tutorialSteps->text; }

    platform::testing::HeadlessWorld world;
    TutorialTaskManager* manager = nullptr;
    GameObject* panels = nullptr;
    std::vector<int> started;
    std::vector<int> completed;
};

TEST_F(TaskManagerFixture, TasksOpenAndCloseInTurnUntilTheLastStoresTheKey) {
    Make(3);
    int skippedEvents = 0;
    manager->OnTutorialCompleted.AddListener([&] { ++skippedEvents; });
    // Runs the manager's Start, which opens task 0.
    world.Step();
    ASSERT_TRUE(manager->IsTutorialActive());
    EXPECT_EQ(TutorialTaskManager::instance(), manager);
    EXPECT_TRUE(panels->activeSelf());
    EXPECT_TRUE(manager->tutorialFadeImage->gameObject().activeSelf());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("task " + std::to_string(i));
        EXPECT_EQ(manager->currentTaskIndex(), i);
        EXPECT_EQ(Steps(), "Step " + std::to_string(i + 1) + "/ 3");
        EXPECT_TRUE(On(Task(i).tutorialPanel));
        EXPECT_EQ(Task(i).instructionText->text, "Do thing " + std::to_string(i));
        EXPECT_TRUE(Lit(*Task(i).targetObject[0]));
        EXPECT_FALSE(Lit(*Task(i).targetObject[1])) << "only UI elements are spotlit";
        EXPECT_TRUE(On(Task(i).TaskRepestThings[0]));
        EXPECT_EQ(started.back(), i);
        EXPECT_FALSE(Task(i).isCompleted);
        manager->CompleteCurrentTask();
        // Gives the destroyed highlights a frame to go before Lit is checked below.
        world.Step();
        EXPECT_TRUE(Task(i).isCompleted);
        EXPECT_TRUE(manager->CheckCurrentTaskCompleted(i));
        EXPECT_EQ(completed.back(), i);
        EXPECT_FALSE(On(Task(i).tutorialPanel));
        EXPECT_FALSE(Lit(*Task(i).targetObject[0]));
        EXPECT_FALSE(On(Task(i).TaskRepestThings[0]));
    }
    // The index stops at the task count, one past the last task.
    EXPECT_EQ(manager->currentTaskIndex(), 3);
    EXPECT_FALSE(manager->IsTutorialActive());
    EXPECT_EQ(platform::Preferences::GetInt(kTutorialCompletedKey), 1);
    EXPECT_FALSE(panels->activeSelf());
    EXPECT_FALSE(manager->tutorialFadeImage->gameObject().activeSelf());
    EXPECT_EQ(skippedEvents, 0) << "raised by a skip only";
    // 3 is just past the end of three tasks and -1 is just before the start; both must give false
    // instead of reading outside the list.
    EXPECT_FALSE(manager->CheckCurrentTaskCompleted(3));
    EXPECT_FALSE(manager->CheckCurrentTaskCompleted(-1));
    manager->CompleteCurrentTask();
    EXPECT_EQ(completed.size(), 3u) << "nothing left to complete";
}

TEST_F(TaskManagerFixture, AnEmptyListCompletesTheTutorialAtOnce) {
    Make(0);
    world.Step();
    // StartTutorial writes the label while the index is still -1, giving -1 + 1 = 0. No task opens
    // after that to write it again.
    EXPECT_EQ(Steps(), "Step 0/ 0");
    EXPECT_TRUE(platform::Preferences::HasKey(kTutorialCompletedKey));
    EXPECT_FALSE(manager->IsTutorialActive());
    EXPECT_FALSE(panels->activeSelf());
}

// The key is set after the fixture has deleted it and before the first step, as if an earlier run
// had finished the tutorial. The index then stays at -1, where Complete ignores every milestone.
TEST_F(TaskManagerFixture, WithTheKeyPresentNothingStarts) {
    platform::Preferences::SetInt(kTutorialCompletedKey, 1);
    Make(2);
    world.Step();
    EXPECT_FALSE(manager->IsTutorialActive());
    EXPECT_EQ(manager->currentTaskIndex(), -1);
    Velmora::Brimstall::CompleteTutorialTask(Velmora::Brimstall::milestone::kBoxThrown);
    EXPECT_TRUE(completed.empty());
}

TEST_F(TaskManagerFixture, ASecondManagerDestroysItselfAndLeavesTheFirstRegistered) {
    Make(1);
    GameObject* second = world.Create("Second Tutorial");
    second->AddComponent<TutorialTaskManager>();
    // The second manager finds the first one in place and destroys its whole object, which is gone
    // after this frame.
    world.Step();
    EXPECT_EQ(TutorialTaskManager::instance(), manager);
    EXPECT_EQ(Velmora::Brimstall::ITutorialTasks::instance(), manager);
    EXPECT_EQ(world.world().Find("Second Tutorial"), nullptr);
}

// Uses the default delay of 2 s. Task 0 is still open at 1.9 s and has closed by 2.1 s, which
// starts the timer of task 1. That task is completed by hand 1 s later, and the last 1.5 s run
// past the moment when its timer would have fired. Had the timer lived on, it would have completed
// task 2 and moved the index to 3.
TEST_F(TaskManagerFixture, ATaskWithoutUserActionCompletesAfterItsDelayUnlessCompletedFirst) {
    Make(3);
    Task(0).requireUserAction = false;
    Task(1).requireUserAction = false;
    world.Step();
    world.StepSeconds(1.9);
    EXPECT_EQ(manager->currentTaskIndex(), 0);
    world.StepSeconds(0.2);
    EXPECT_EQ(manager->currentTaskIndex(), 1) << "2 s after it opened";
    world.StepSeconds(1);
    manager->CompleteCurrentTask();
    world.StepSeconds(1.5);
    EXPECT_EQ(manager->currentTaskIndex(), 2) << "the early completion cancelled the pending one";
}

TEST_F(TaskManagerFixture, TheOverlayShowsOnlyForTasksThatWantItAndNeverForAReachPoint) {
    struct Case {
        bool reachPoint;
        bool fadePanel;
        bool shown;
    };
    // All four combinations: the overlay shows only without a reach point and with FadePanel set.
    const std::vector<Case> cases{{false, true, true}, {false, false, false}, {true, true, false}, {true, false, false}};
    Make(static_cast<int>(cases.size()));
    // Set before the first step, since a task reads these fields when it opens.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].reachPoint) Task(static_cast<int>(i)).ReachPoint = world.Create("Spot");
        Task(static_cast<int>(i)).FadePanel = cases[i].fadePanel;
    }
    world.Step();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(manager->tutorialFadeImage->gameObject().activeSelf(), cases[i].shown) << "task " << i;
        manager->CompleteCurrentTask();
    }
}

// The place a reach task set goes with the task, however it ends, so that its marker goes
// and walking there later completes nothing.
TEST_F(TaskManagerFixture, AReachTasksPlaceIsClearedWhenTheTaskClosesOrTheTutorialIsSkipped) {
    auto* checker = world.Create("Reach Checker")->AddComponent<DestinationChecker>();
    Make(3);
    for (int i = 0; i < 3; ++i) {
        GameObject* spot = world.Create("Spot " + std::to_string(i));
        Task(i).ReachPoint = spot;
        // Stands in for a listener laid out by the designer. It runs after the previous task's
        // place has been cleared, so the new place is not wiped by the old task's closing.
        Task(i).onTaskStart.AddListener([this, spot] { manager->AssignTargetPosition(spot); });
    }
    world.Step();
    ASSERT_EQ(DestinationChecker::Instance.get(), checker);
    ASSERT_EQ(checker->TargetPosition.get(), Task(0).ReachPoint.get());
    manager->CompleteCurrentTask();
    // Task 0 clears its place as it closes and task 1 then sets its own; in the opposite order the
    // place would be empty here.
    EXPECT_EQ(checker->TargetPosition.get(), Task(1).ReachPoint.get()) << "the next task's place, not the last one's";
    manager->SkipTutorial();
    EXPECT_FALSE(checker->TargetPosition) << "skipped: no place is left to reach";
}

TEST_F(TaskManagerFixture, ASkipStoresTheKeyLeavesTheOpenTaskAsItIsAndIgnoresLaterCompletions) {
    Make(3);
    int skippedEvents = 0;
    manager->OnTutorialCompleted.AddListener([&] { ++skippedEvents; });
    world.Step();
    // Moves on to task 1, so that the skip happens in the middle of the tutorial with one task
    // done and one open.
    manager->CompleteCurrentTask();
    manager->SkipTutorial();
    EXPECT_EQ(platform::Preferences::GetInt(kTutorialCompletedKey), 1);
    EXPECT_EQ(skippedEvents, 1);
    EXPECT_TRUE(world.log().Contains("Tutorial skipped."));
    EXPECT_TRUE(On(Task(1).tutorialPanel)) << "the open task is not closed";
    EXPECT_TRUE(Lit(*Task(1).targetObject[0]));
    manager->CompleteCurrentTask();
    Velmora::Brimstall::CompleteTutorialTask(Velmora::Brimstall::milestone::kBoxThrown);
    // The index stays on the task that was open at the skip, because Complete returns once the
    // tutorial is inactive.
    EXPECT_EQ(manager->currentTaskIndex(), 1);
    EXPECT_EQ(completed, std::vector<int>{0});
}

TEST_F(TaskManagerFixture, AResetDeletesTheKeyAndClearsTheTasksButKeepsTheOpenOne) {
    Make(2);
    world.Step();
    manager->CompleteCurrentTask();
    // Written by hand, because with task 1 still open the manager has not stored the key yet.
    platform::Preferences::SetInt(kTutorialCompletedKey, 1);
    manager->ResetTutorial();
    EXPECT_FALSE(platform::Preferences::HasKey(kTutorialCompletedKey));
    EXPECT_FALSE(Task(0).isCompleted);
    EXPECT_EQ(manager->currentTaskIndex(), 1);
    EXPECT_TRUE(On(Task(1).tutorialPanel));
}

TEST_F(TaskManagerFixture, ACompletionAskedForWhileATaskOpensWaitsUntilItHasOpened) {
    Make(3);
    // Asks for a completion from inside the opening of task 1, when the manager must not close it
    // yet.
    Task(1).onTaskStart.AddListener([this] { manager->CompleteCurrentTask(); });
    world.Step();
    manager->CompleteCurrentTask();
    // One call does it all. Completing task 0 opens task 1, whose listener queues a request; once
    // task 1 is open the request is replayed, completes it and opens task 2. Task 2 has no such
    // listener, so the chain ends there.
    EXPECT_EQ(started, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(completed, (std::vector<int>{0, 1}));
    EXPECT_EQ(manager->currentTaskIndex(), 2);
}

TEST_F(TaskManagerFixture, ATaskCompletesOnlyOnTheMilestoneItWaitsFor) {
    namespace milestone = Velmora::Brimstall::milestone;
    // Task 0 waits for one milestone, task 1 for none in particular, task 2 for a name the store
    // does not know and task 3 for another milestone.
    Make(4);
    Task(0).milestone = milestone::kStoreOpened;
    // Not one of the store's names, which is what brings up the warning checked below.
    Task(2).milestone = "Store Opend";
    Task(3).milestone = milestone::kPriceSet;
    world.Step();
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Warning, "'task 2' waits for 'Store Opend'"));
    const struct {
        std::string_view reported;
        int openAfter;
    } steps[] = {
        {milestone::kCounterTaken, 0},
        {milestone::kStoreOpened, 1},
        {milestone::kBoxThrown, 2},  // waits for nothing in particular
        {milestone::kCounterTaken, 3},  // a name the store never reports holds nothing up
        {milestone::kStoreOpened, 3},
        {milestone::kPriceSet, 4},
    };
    // The steps build on each other, each starting from the task the one before left open. The
    // second kStoreOpened finds task 3 waiting for kPriceSet and changes nothing; kPriceSet then
    // ends the tutorial at index 4.
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.reported));
        manager->ReportMilestone(step.reported);
        EXPECT_EQ(manager->currentTaskIndex(), step.openAfter);
    }
}

TEST_F(TaskManagerFixture, AMilestoneReportedWhileATaskOpensCountsForThatTask) {
    namespace milestone = Velmora::Brimstall::milestone;
    Make(3);
    Task(1).milestone = milestone::kStoreOpened;
    Task(2).milestone = milestone::kCounterTaken;
    // Two reports are queued while task 1 opens. kPriceSet does not fit and must be passed over
    // without blocking kStoreOpened, which does.
    Task(1).onTaskStart.AddListener([this] {
        manager->ReportMilestone(milestone::kPriceSet);
        manager->ReportMilestone(milestone::kStoreOpened);
    });
    // Reported while task 2 opens, but that task waits for kCounterTaken, so the report is dropped
    // and the index stays at 2.
    Task(2).onTaskStart.AddListener([this] { manager->ReportMilestone(milestone::kStoreOpened); });
    world.Step();
    manager->CompleteCurrentTask();
    EXPECT_EQ(completed, (std::vector<int>{0, 1})) << "the store already open, the second task is done as it opens";
    EXPECT_EQ(manager->currentTaskIndex(), 2);
}

TEST_F(TaskManagerFixture, TheDelayedInterstitialShowsOnlyIfTheTaskIsStillOpen) {
    CountingAds* ads = world.Create("Ads")->AddComponent<CountingAds>();
    Velmora::Brimstall::IAdRequests::Register(*ads);
    Make(2);
    world.Step();
    // The first request is cut off 2 s into its 3 s wait, and the next 2 s run past its due time
    // without an ad. The second is left alone and shows one after 3.1 s.
    manager->PlayInterstialAdWithDely(3);
    world.StepSeconds(2);
    manager->CompleteCurrentTask();
    world.StepSeconds(2);
    EXPECT_EQ(ads->interstitials, 0) << "cancelled by the completion";
    manager->PlayInterstialAdWithDely(3);
    world.StepSeconds(3.1);
    EXPECT_EQ(ads->interstitials, 1);
}

TEST_F(TaskManagerFixture, WithoutAPlayerTheTeleportOnlyWarns) {
    Make(1);
    world.Step();
    GameObject* spot = world.Create("Spot");
    manager->teleportToTarget(spot);
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Warning, "PlayerController or its transform is not set."));
    // Longer than the teleport's 0.5 s wait, so a routine started by mistake would have completed
    // the task by now.
    world.StepSeconds(1);
    EXPECT_EQ(manager->currentTaskIndex(), 0) << "no task completed";
}

// A player, and the store's black overlay over the whole screen, cleared since the start.
struct TeleportFixture : TaskManagerFixture {
    // The base fixture is built first, so its world already exists when the rig is made in it.
    TeleportFixture() : rig(world) {
        platform::Canvas& top = platform::testing::MakeCanvas(world.world(), "Fade");
        overlay = platform::testing::MakeElement(world.world(), "Overlay", top.transform(), {0, 0, 800, 600})
                      .gameObject()
                      .AddComponent<platform::Image>();
        fader = overlay->gameObject().AddComponent<Velmora::Brimstall::ScreenFader>();
        // Runs before Make, so no manager exists yet and none of this time counts towards its
        // tasks.
        world.StepSeconds(1.1);
    }
    // Hides the base version, so tests on this fixture get the fader as well. It is set before the
    // first step starts the manager.
    TutorialTaskManager& Make(int count) {
        TaskManagerFixture::Make(count).screenFader = fader;
        return *manager;
    }
    // Checks touches as well as colour: an overlay that is see-through but still takes touches
    // would block the game.
    bool Cleared() const { return overlay->color.a == 0 && !overlay->raycastTarget; }

    Velmora::Brimstall::testing::PlayerRig rig;
    platform::Image* overlay = nullptr;
    Velmora::Brimstall::ScreenFader* fader = nullptr;
};

TEST_F(TeleportFixture, TheTeleportMovesAndTurnsThePlayerThenCompletesTheTask) {
    Make(2);
    world.Step();
    GameObject* spot = world.Create("Spot");
    spot->transform().SetPosition({3, 0, 4});
    spot->transform().SetEulerAngles({0, 90, 0});
    manager->teleportToTarget(spot);
    EXPECT_FALSE(rig.player->controller->enabled());
    // Just past the 0.5 s wait: the player has been moved, the task completed and the controller
    // switched back on, while the screen is still clearing.
    world.StepSeconds(0.6);
    EXPECT_NEAR(rig.player->transform().position().x, 3, 1e-4f);
    EXPECT_NEAR(rig.player->transform().position().z, 4, 1e-4f);
    EXPECT_NEAR(rig.player->transform().eulerAngles().y, 90, 1e-3f);
    EXPECT_TRUE(world.log().Contains("Teleporting player to target position."));
    EXPECT_EQ(manager->currentTaskIndex(), 1);
    EXPECT_TRUE(rig.player->controller->enabled());
    // Lets the 0.5 s fade back run out.
    world.StepSeconds(0.6);
    EXPECT_TRUE(Cleared());
}

TEST_F(TeleportFixture, ACompletionDuringTheTeleportsWaitGivesThePlayerControlBack) {
    Make(3);
    world.Step();
    GameObject* spot = world.Create("Spot");
    spot->transform().SetPosition({3, 0, 4});
    manager->teleportToTarget(spot);
    // Stops 0.2 s into the 0.5 s wait, with the screen partly dark and the player not yet moved.
    world.StepSeconds(0.2);
    ASSERT_GT(overlay->color.a, 0) << "darkening";
    manager->CompleteCurrentTask();
    EXPECT_TRUE(rig.player->controller->enabled()) << "the cancelled teleport does not leave the player stuck";
    // Goes past the moment when the teleport would have moved the player. The index stays at 1
    // instead of reaching 2, and the player's x is still 0, not 3.
    world.StepSeconds(1);
    EXPECT_EQ(manager->currentTaskIndex(), 1) << "the cancelled teleport completes nothing";
    EXPECT_NEAR(rig.player->transform().position().x, 0, 1e-4f);
    EXPECT_TRUE(Cleared()) << "the screen is clear and lets touches through again";
}

} // namespace
