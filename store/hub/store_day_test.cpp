#include <gtest/gtest.h>

#include "platform/testing/headless_world.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/ui_testing.h"
#include "store/customers/skip_dialog.h"
#include "store/customers/summary_screen.h"
#include "store/day/testing/saved_day.h"
#include "store/day/time_manager.h"
#include "store/hub/store_manager.h"
#include "store/hud/ad_requests.h"
#include "store/hud/ui_manager.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall {
namespace {

// The shipped store (open 08:00-22:00) resumed from a save at the given day and minute.
struct StoreDayTest : ::testing::Test {
    void Resume(int day, int minute) { ASSERT_TRUE(testing::LoadStoreAt(world, day, minute)); }
    StoreManager& Hub() { return *StoreManager::Instance; }
    TimeManager& Clock() { return *TimeManager::Instance; }
    GameData& Data() { return DataManager::Instance->Data(); }
    SummaryScreen& Summary() { return *UIManager::Instance->summaryScreen; }
    SkipDialog& Dialog() { return *UIManager::Instance->skipDialog; }
    bool SummaryShown() { return Summary().mainPanel->gameObject().activeInHierarchy(); }
    void Continue(bool skip) {
        Summary().skipToggle->SetIsOn(skip);
        Summary().continueButton->onClick.Invoke();
    }

    platform::testing::HeadlessWorld world;
};

TEST_F(StoreDayTest, ClosingTimeStandsTheClockAndAnEmptyStoreShowsItsSummaryAtOnce) {
    Resume(4, 1319);
    world.Step();
    EXPECT_FALSE(Hub().isTodayEnded);
    world.StepUntil([&] { return Clock().TotalMinutes() >= 1320; }, 200);
    world.Step();
    EXPECT_TRUE(Hub().isTodayEnded);
    EXPECT_FALSE(Clock().AllowTimeUpdate);
    EXPECT_TRUE(Hub().spawnCustomerCoroutine.done());
    world.Step();
    EXPECT_TRUE(SummaryShown());
    EXPECT_FALSE(Dialog().gameObject().activeSelf());
}

TEST_F(StoreDayTest, TheSummaryShowsTheDayInFiveLines) {
    Resume(1, 600);
    world.Step();
    SummaryData day(platform::Decimal(2000));
    day.TotalCustomers = 3;
    day.TotalRevenues = *platform::Decimal::Parse("150.50");
    day.TotalSpending = platform::Decimal(20);
    DataManager::Instance->Data().PlayerMoney = *platform::Decimal::Parse("2130.5");
    bool given = false;
    bool skip = false;
    Summary().Show(day, [&](bool s) { given = true, skip = s; });
    EXPECT_EQ(Summary().valuesText->text,
              "3\n$2,000.00\n<color=green>+$150.50\n<color=red>-$20.00\n<color=white>$2,130.50");
    Continue(true);
    EXPECT_TRUE(given);
    EXPECT_TRUE(skip);
    EXPECT_FALSE(SummaryShown());
}

TEST_F(StoreDayTest, SkippingFromTheSummaryInTheEveningStartsTheNextDayAtOpeningTime) {
    Resume(4, 1330);
    world.Step(2);
    ASSERT_TRUE(SummaryShown());
    DataManager::Instance->SetPlayerMoney(platform::Decimal(2500));
    Continue(true);
    EXPECT_EQ(Data().TotalDays, 5);
    EXPECT_EQ(Clock().TotalMinutes(), 480);
    EXPECT_TRUE(Clock().AllowTimeUpdate);
    EXPECT_FALSE(Hub().isTodayEnded);
    EXPECT_EQ(*Data().CurrentSummary, SummaryData(platform::Decimal(2500)));
    EXPECT_FALSE(Hub().spawnCustomerCoroutine.done());
}

TEST_F(StoreDayTest, AGameSavedAfterMidnightKeepsItsDayNumberWhenTheNightIsSkipped) {
    // The clock counted day 5 at midnight before the save: skipping must not count it again.
    Resume(5, 60);
    world.Step(2);
    ASSERT_TRUE(SummaryShown());
    Continue(true);
    EXPECT_EQ(Data().TotalDays, 5);
    EXPECT_EQ(Clock().TotalMinutes(), 480);
}

TEST_F(StoreDayTest, EveryPressOfTheSkipButtonRunsTheSkipOnceTheAdPays) {
    Resume(4, 1330);
    world.Step(2);
    Continue(false);
    ASSERT_TRUE(Dialog().gameObject().activeSelf());
    for (int i = 0; i < 3; ++i) Dialog().skipButton->onClick.Invoke();
    EXPECT_EQ(Data().TotalDays, 4) << "no ad, no skip";
    IAdRequests::rewardReceiverBroadcast.Raise();
    world.Step();
    EXPECT_EQ(Data().TotalDays, 5);
    EXPECT_EQ(Clock().TotalMinutes() / 60, 8);
    EXPECT_FALSE(Hub().isTodayEnded);
    EXPECT_FALSE(Dialog().gameObject().activeSelf());
}

TEST_F(StoreDayTest, WithoutAnAdTheDialogClosesItselfAtOpeningTime) {
    Resume(4, 470);
    world.Step(2);
    ASSERT_TRUE(SummaryShown());
    Continue(false);
    world.Step();
    ASSERT_TRUE(Dialog().gameObject().activeSelf());
    DataManager::Instance->SetPlayerMoney(platform::Decimal(1234));
    ASSERT_TRUE(world.StepUntil([&] { return !Hub().isTodayEnded; }, 1200));
    EXPECT_EQ(Clock().TotalMinutes(), 480);
    EXPECT_EQ(Data().TotalDays, 4);
    EXPECT_FALSE(Dialog().gameObject().activeSelf());
    EXPECT_EQ(*Data().CurrentSummary, SummaryData(platform::Decimal(1234)));
}

} // namespace
} // namespace Velmora::Brimstall
