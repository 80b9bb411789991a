/*
 * Loads the store at a chosen day and minute, steps it and reads the HUD label back, markup
 * included. The world moves a quarter second per step and the clock one game minute per second, so
 * four steps make a minute. The last test follows the day and night icon instead of the text.
 */
#include "store/day/day_time_display.h"

#include <gtest/gtest.h>

#include "platform/render/sprite.h"
#include "platform/text/culture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "store/day/testing/saved_day.h"
#include "store/day/time_manager.h"
#include "store/hub/store_manager.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall {
namespace {

constexpr const char* kLabel = "HUD/Day Time";

struct DayTimeDisplayTest : ::testing::Test {
    // The culture is shared by the whole process, so it is reset here even when a test fails
    // halfway.
    ~DayTimeDisplayTest() override { platform::Culture::SetCurrent({}); }
    std::string Shown() { return platform::testing::TextOf(world.world(), kLabel); }

    platform::testing::HeadlessWorld world{0.25f};
};

TEST_F(DayTimeDisplayTest, ShowsTheDayAndTimeFromTheStartAndAtEveryMinute) {
    // Minute 780 is 13 * 60, hence 01:00 PM.
    ASSERT_TRUE(testing::LoadStoreAt(world, 3, 780));
    world.Step();
    EXPECT_EQ(Shown(), "<mspace=0.7em>Day 3, 01:00 PM") << "drawn by its start, with no minute event yet";
    // Three steps so far make 0.75 seconds, still short of a minute; the fourth completes it.
    world.Step(2);
    EXPECT_EQ(Shown(), "<mspace=0.7em>Day 3, 01:00 PM");
    world.Step();
    EXPECT_EQ(Shown(), "<mspace=0.7em>Day 3, 01:01 PM");
    EXPECT_EQ(platform::testing::FindAt<platform::Text>(world.world(), kLabel)->visibleText(), "Day 3, 01:01 PM");
}

TEST_F(DayTimeDisplayTest, CountsTheNewDayAtMidnightAndFollowsTheCulture) {
    platform::Culture morningInFrench;
    morningInFrench.amDesignator = "du matin";
    platform::Culture::SetCurrent(morningInFrench);
    // Minute 1439 is 23:59, the last of the day; the next one wraps to 0 and raises the day from 9
    // to 10.
    ASSERT_TRUE(testing::LoadStoreAt(world, 9, 1439));
    testing::LeaveTheNightToTheClock();
    world.Step();
    EXPECT_EQ(Shown(), "<mspace=0.7em>Day 9, 11:59 PM");
    world.StepUntil([] { return TimeManager::Instance->TotalMinutes() == 0; }, 10);
    EXPECT_EQ(Shown(), "<mspace=0.7em>Day 10, 12:00 du matin");
}

TEST_F(DayTimeDisplayTest, StopsFollowingTheClockWhileDisabledAndFollowsItAgainOnceEnabled) {
    ASSERT_TRUE(testing::LoadStoreAt(world, 1, 600));
    world.Step();
    platform::testing::FindAt<DayTimeDisplay>(world.world(), kLabel)->SetEnabled(false);
    // The clock runs on from 600 to 602 while the label keeps the text drawn before it was
    // disabled.
    world.StepSeconds(2);
    EXPECT_EQ(TimeManager::Instance->TotalMinutes(), 602);
    EXPECT_EQ(Shown(), "<mspace=0.7em>Day 1, 10:00 AM");

    platform::testing::FindAt<DayTimeDisplay>(world.world(), kLabel)->SetEnabled(true);
    // No step lies between enabling and this check, so the redraw has to come from OnEnable
    // itself.
    EXPECT_EQ(Shown(), "<mspace=0.7em>Day 1, 10:02 AM") << "redrawn when enabled again";
    world.StepSeconds(1);
    EXPECT_EQ(Shown(), "<mspace=0.7em>Day 1, 10:03 AM") << "and it follows the clock again";
}

TEST_F(DayTimeDisplayTest, CarriesTheDayOrNightIconAndItsBar) {
    // This is 1319, one minute before closing at 22:00. The icon still shows day here, although
    // the clock's own night, which lights the lamps, begins at 20:00.
    ASSERT_TRUE(testing::LoadStoreAt(world, 2, 21 * 60 + 59));
    world.Step();
    const auto* icon = platform::testing::FindAt<platform::Image>(world.world(), "HUD/Day Time/Icon");
    const auto* bar = platform::testing::FindAt<platform::Image>(world.world(), "HUD/Day Time/Bar");
    const StoreManager& store = *StoreManager::Instance;
    ASSERT_TRUE(icon && bar && store.DayImage && store.NightImage);
    EXPECT_EQ(store.DayNightIcon.get(), icon);
    EXPECT_EQ(store.DayNightIconBar.get(), bar);
    EXPECT_EQ(icon->sprite, store.DayImage);
    EXPECT_EQ(bar->color, platform::Color::Green());

    world.StepUntil([&] { return icon->sprite == store.NightImage; }, 40);
    EXPECT_EQ(icon->sprite, store.NightImage) << "the store closes at 22:00";
    EXPECT_EQ(bar->color, platform::Color::Red());
    EXPECT_NE(store.DayImage->color, store.NightImage->color);
}

} // namespace
} // namespace Velmora::Brimstall
