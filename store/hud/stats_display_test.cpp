/*
 * Tests the stats display on a hand-built panel inside a loaded store, and then as it comes in the
 * shipped HUD. Start runs on the first world step, so the labels are wired and the data prepared
 * before it. Expected fill amounts use the data manager's own level formula, so they hold if the
 * level thresholds change.
 */
#include "store/hud/stats_display.h"

#include <gtest/gtest.h>

#include "platform/testing/headless_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "store/day/day_time_display.h"
#include "store/hud/ui_manager.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall {
namespace {

struct StatsDisplayTest : ::testing::Test {
    StatsDisplayTest() {
        world.UseData();
        // The scene comes first because it brings the data manager that Start looks for. EXPECT is
        // used because ASSERT returns from the function, which a constructor does not allow.
        EXPECT_TRUE(world.LoadScene("Store"));
        platform::GameObject* hud = world.Create("Stats");
        // Creates a named child under the panel and hands back its text.
        auto label = [&](const char* name) { return world.Create(name, &hud->transform())->AddComponent<platform::Text>(); };
        money = label("Money");
        paid = label("Gems");
        level = label("Level");
        fill = world.Create("Fill", &hud->transform())->AddComponent<platform::Image>();
        auto* stats = hud->AddComponent<StatsDisplay>();
        // Wired before the first step, since Start writes the opening values only once.
        stats->moneyDisplay = money;
        stats->PaidMoneyDisplay = paid;
        stats->levelDisplay = level;
        stats->levelFill = fill;
    }

    platform::testing::HeadlessWorld world;
    // These point at components that belong to the world above and are valid only while those
    // live.
    platform::Text* money = nullptr;
    platform::Text* paid = nullptr;
    platform::Text* level = nullptr;
    platform::Image* fill = nullptr;
};

TEST_F(StatsDisplayTest, ShowsTheStoreAtStartAndFollowsItsChanges) {
    DataManager& data = *DataManager::Instance;
    // Written straight into the data without an event, so only Start's first fill can put it on
    // the bar.
    data.Data().CurrentExperience = 2;
    world.Step();
    EXPECT_EQ(money->text, "$ 2,000.00");
    EXPECT_EQ(paid->text, " 0.00");
    EXPECT_EQ(level->text, "Level 1");
    EXPECT_FLOAT_EQ(fill->fillAmount, 2.0f / static_cast<float>(data.CalculateExperienceForNextLevel()));

    // The third decimal is a tie, and .125 is expected to round up to .13.
    data.SetPlayerMoney(*platform::Decimal::Parse("1234567.125"));
    data.SetPlayerPaidMoney(platform::Decimal(15));
    // With 2 points already held, a full level's worth reaches level 2 and leaves 2 over, measured
    // against the next level's need. No step follows, so the events must update the labels at
    // once.
    data.AddExperience(data.CalculateExperienceForNextLevel());
    EXPECT_EQ(money->text, "$ 1,234,567.13");
    EXPECT_EQ(paid->text, " 15.00");
    EXPECT_EQ(level->text, "Level 2");
    EXPECT_FLOAT_EQ(fill->fillAmount, 2.0f / static_cast<float>(data.CalculateExperienceForNextLevel()));
}

TEST(StatsDisplayInTheStore, TheShippedHudShowsANewGamesStats) {
    platform::testing::HeadlessWorld world;
    world.UseData();
    ASSERT_TRUE(world.LoadScene("Store"));
    world.Step();
    EXPECT_EQ(platform::testing::TextOf(world.world(), "HUD/Stats/Money"), "$ 2,000.00");
    EXPECT_EQ(platform::testing::TextOf(world.world(), "HUD/Stats/Level"), "Level 1");
    EXPECT_FLOAT_EQ(platform::testing::FindAt<platform::Image>(world.world(), "HUD/Stats/Level Bar/Fill")->fillAmount, 0);
}

TEST(StatsDisplayInTheStore, TheShippedHudFillsItsLevelBarAndCarriesTheDayClock) {
    platform::testing::HeadlessWorld world;
    world.UseData();
    ASSERT_TRUE(world.LoadScene("Store"));
    world.Step();
    EXPECT_EQ(platform::testing::TextOf(world.world(), "HUD/Stats/Gems"), " 0.00");
    const platform::Image* fill = platform::testing::FindAt<platform::Image>(world.world(), "HUD/Stats/Level Bar/Fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->type, platform::ImageType::Filled);
    EXPECT_EQ(fill->fillMethod, platform::FillMethod::Horizontal);
    DataManager& data = *DataManager::Instance;
    // A new game starts with no experience, so this reaches level 2 with 3 points left over.
    data.AddExperience(data.CalculateExperienceForNextLevel() + 3);
    EXPECT_EQ(platform::testing::TextOf(world.world(), "HUD/Stats/Level"), "Level 2");
    EXPECT_FLOAT_EQ(fill->fillAmount, 3.0f / static_cast<float>(data.CalculateExperienceForNextLevel()));

    const auto* clock = platform::testing::FindAt<DayTimeDisplay>(world.world(), "HUD/Day Time");
    ASSERT_NE(clock, nullptr);
    // The clock has to sit on the canvas that UIManager switches, so that hiding the HUD hides it
    // too.
    EXPECT_EQ(clock->gameObject().GetComponentInParent<platform::Canvas>(), UIManager::Instance->canvas.get());
    EXPECT_EQ(platform::testing::TextOf(world.world(), "HUD/Day Time"), "<mspace=0.7em>Day 1, 08:00 AM");
}

} // namespace
} // namespace Velmora::Brimstall
