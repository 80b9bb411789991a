/*
 * Plays whole mission chains against hand-written catalogues. Load has to come first in each test:
 * it copies the game data, replaces the missions, loads the Store scene and starts counting
 * OnMissionUpdated. The tests then report progress through MissionManager and compare the saved
 * mission data, the event count and what the tracker on the HUD shows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "store/missions/mission_manager.h"
#include "store/missions/mission_tracker.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall {
namespace {

namespace fs = std::filesystem;
using Goal = Mission::Goal;

// Builds the whole expected state, so one comparison covers id, progress and completion.
MissionData Progressed(int id, int progress, bool complete) {
    MissionData data(id);
    data.Progress = progress;
    data.IsComplete = complete;
    return data;
}

// The shipped store, with its mission catalogue swapped for the files given (name, contents).
struct MissionCatalogueTest : ::testing::Test {
    void Load(const std::vector<std::pair<std::string, std::string>>& missions) {
        // Works on a copy inside the test's data folder, which leaves the shipped files as they
        // are.
        const fs::path copy = world.dataFolder() / "designer";
        fs::copy(platform::testing::HeadlessWorld::GameDataFolder(), copy, fs::copy_options::recursive);
        fs::remove_all(copy / "resources/Missions");
        fs::create_directories(copy / "resources/Missions");
        for (const auto& [name, json] : missions) std::ofstream(copy / "resources/Missions" / (name + ".json")) << json;
        world.UseData(copy);
        ASSERT_TRUE(world.LoadScene("Store"));
        world.Step();
        // Subscribed after the scene's first step, so raised counts only the updates a test causes
        // itself.
        Missions().OnMissionUpdated.Subscribe(Tracker(), [this](const Mission*, const MissionData*) { ++raised; });
    }
    static std::string Json(int id, const char* goal, int target, int amount) {
        return "{\"type\": \"Mission\", \"missionId\": " + std::to_string(id) + ", \"goalType\": \"" + goal +
               "\", \"targetId\": " + std::to_string(target) + ", \"goalAmount\": " + std::to_string(amount) +
               ", \"reward\": 50}";
    }

    // This and the accessors below dereference without a check, so they can only be used once Load
    // has brought up the scene.
    MissionManager& Missions() { return *MissionManager::Instance; }
    std::optional<MissionData>& Current() { return DataManager::Instance->Data().CurrentMission; }
    MissionTracker& Tracker() { return *platform::testing::FindAt<MissionTracker>(world.world(), "HUD/Mission Tracker"); }
    std::string Text() { return Tracker().missionText->text; }
    bool RewardShown() { return Tracker().rewardButton->gameObject().activeInHierarchy(); }
    bool CompleteShown() { return Tracker().MissionCompleteIndecator->activeInHierarchy(); }

    platform::testing::HeadlessWorld world;
    int raised = 0;
};

TEST_F(MissionCatalogueTest, ADuplicateIdKeepsTheFirstWithAWarning) {
    // Three files but two ids: B loses id 1 to A, which leaves 1 and 2 in the catalogue.
    Load({{"A", Json(1, "Sell", 7, 10)}, {"B", Json(1, "Revenue", 0, 100)}, {"C", Json(2, "Checkout", 0, 1)}});
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Warning,
                                     "Mission id 1 is taken by Missions/A; Missions/B is left out"));
    ASSERT_EQ(Missions().Missions().size(), 2u);
    EXPECT_EQ(Missions().GetCurrentMission()->goalType, Goal::Sell);
}

TEST_F(MissionCatalogueTest, ASellMissionCountsOnlyItsProductUpToTheGoal) {
    Load({{"One", Json(1, "Sell", 7, 10)}});
    // The mission wants product 7. Product 3 is the right kind of report but the wrong item, so
    // the event is raised and the progress stays at 0.
    Missions().UpdateMission(Goal::Sell, 1, 3);
    EXPECT_EQ(raised, 1) << "raised even though nothing was added";
    EXPECT_EQ(Current()->Progress, 0);
    Missions().UpdateMission(Goal::Checkout, 1, 0);
    EXPECT_EQ(raised, 1) << "another kind is not heard";
    // Ten single units take the progress from 0 to 10, and the events from 1 to 11.
    for (int i = 0; i < 10; ++i) Missions().UpdateMission(Goal::Sell, 1, 7);
    EXPECT_EQ(*Current(), Progressed(1, 10, true));
    EXPECT_EQ(raised, 11);
    EXPECT_EQ(Text(), "<u>Mission #001</u>\n<align=left>Sell Product:\nPaper Towels\n<align=center>10 / 10\n"
                      "<align=left>Collect Reward:");
    Missions().UpdateMission(Goal::Sell, 1, 7);
    EXPECT_EQ(raised, 11) << "a complete mission hears nothing more";
    EXPECT_EQ(Current()->Progress, 10);
}

TEST_F(MissionCatalogueTest, AGoalOfNothingCompletesOnTheFirstReportOfItsKind) {
    Load({{"One", Json(1, "Sell", 7, 0)}});
    Missions().UpdateMission(Goal::Restock, 1, 7);
    EXPECT_FALSE(Current()->IsComplete);
    // Product 3 adds nothing, yet the goal is checked on every report of the right kind, and 0 >=
    // 0 completes the mission.
    Missions().UpdateMission(Goal::Sell, 1, 3);
    EXPECT_EQ(*Current(), Progressed(1, 0, true));
}

TEST_F(MissionCatalogueTest, TheChainSkipsGapsShowsMissingTargetsAsSuchAndEndsWithNothingAvailable) {
    // Ids 1, 2 and 5 leave a gap, and the targets 99 and 999 have no furniture or product behind
    // them.
    Load({{"One", Json(1, "Checkout", 0, 1)},
          {"Two", Json(2, "Furnish", 99, 1)},
          {"Five", Json(5, "Restock", 999, 1)}});
    Missions().UpdateMission(Goal::Checkout, 1, 0);
    Missions().AdvanceMission();
    EXPECT_EQ(Current(), MissionData(2));
    EXPECT_TRUE(world.log().Contains("Furniture ID: 99"));
    EXPECT_EQ(Text(), "<u>Mission #002</u>\n<align=left>Furnish The Store:\n<color=red>Unknown furniture #99</color>\n"
                      "<align=center>0 / 1");
    // The mission compares ids only, so a target the store does not know can still be reported and
    // completed.
    Missions().UpdateMission(Goal::Furnish, 1, 99);
    Missions().AdvanceMission();
    EXPECT_EQ(Current(), MissionData(5)) << "3 and 4 are not in the catalogue";
    EXPECT_EQ(Text(), "<u>Mission #005</u>\n<align=left>Restock Product:\n<color=red>Unknown product #999</color>\n"
                      "<align=center>0 / 1");
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Warning, "Mission 5 is about product 999"));

    Missions().UpdateMission(Goal::Restock, 1, 999);
    EXPECT_TRUE(CompleteShown());
    Missions().AdvanceMission();
    // No id follows 5, so the current mission becomes empty instead of staying at the last one.
    EXPECT_FALSE(Current());
    EXPECT_EQ(Text(), "<align=left>Mission not available.\nPlease wait for new update!");
    EXPECT_FALSE(RewardShown());
    EXPECT_FALSE(CompleteShown()) << "no reward waits once the chain is done";
    // The count is taken after the last advance, which raised the event once more with no mission.
    const int before = raised;
    Missions().UpdateMission(Goal::Checkout, 1, 0);
    EXPECT_EQ(raised, before);
}

} // namespace
} // namespace Velmora::Brimstall
