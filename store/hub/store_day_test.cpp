/*
 * Plays store days frame by frame in a headless world and checks that the hub, the clock, the
 * saved data and the summary screen agree. One fixture resumes a save at a chosen day and minute,
 * then follows closing time into the summary and on to the next opening, by skip, rewarded ad or
 * waiting. The other loads a new game and counts arrivals against the customer cap, the sign and
 * closing time. Load the store before calling the other helpers, since they dereference singletons
 * without a check.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/testing/headless_world.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/ui_testing.h"
#include "platform/core/world.h"
#include "store/customers/customer.h"
#include "store/customers/skip_dialog.h"
#include "store/customers/summary_screen.h"
#include "store/day/testing/saved_day.h"
#include "store/day/time_manager.h"
#include "store/hub/store_manager.h"
#include "store/hud/ui_manager.h"
#include "store/player/player_controller.h"
#include "store/seams/ad_requests.h"
#include "store/seams/testing/tutorial_done.h"
#include "store/state/data_manager.h"
#include "store/storefront/store_sign.h"

namespace Velmora::Brimstall {
namespace {

// The shipped store (open 08:00-22:00) resumed from a save at the given day and minute.
struct StoreDayTest : ::testing::Test {
    // Minutes count from midnight: 480 is 08:00, 1320 is 22:00 and 60 is one in the morning.
    void Resume(int day, int minute) { ASSERT_TRUE(testing::LoadStoreAt(world, day, minute)); }
    StoreManager& Hub() { return *StoreManager::Instance; }
    TimeManager& Clock() { return *TimeManager::Instance; }
    GameData& Data() { return DataManager::Instance->Data(); }
    SummaryScreen& Summary() { return *UIManager::Instance->summaryScreen; }
    SkipDialog& Dialog() { return *UIManager::Instance->skipDialog; }
    // Tests the whole hierarchy, so a panel under an inactive parent counts as hidden too.
    bool SummaryShown() { return Summary().mainPanel->gameObject().activeInHierarchy(); }
    // The toggle has to be set before the click, because the click hands its value on as the
    // player's choice.
    void Continue(bool skip) {
        Summary().skipToggle->SetIsOn(skip);
        Summary().continueButton->onClick.Invoke();
    }

    platform::testing::HeadlessWorld world;
    ::Velmora::Brimstall::testing::TutorialDone tutorialDone;
};

TEST_F(StoreDayTest, ClosingTimeStandsTheClockAndAnEmptyStoreShowsItsSummaryAtOnce) {
    // 21:59, one minute before closing, so the day is still running after the first step.
    Resume(4, 1319);
    world.Step();
    EXPECT_FALSE(Hub().isTodayEnded);
    world.StepUntil([&] { return Clock().TotalMinutes() >= 1320; }, 200);
    world.Step();
    EXPECT_TRUE(Hub().isTodayEnded);
    EXPECT_FALSE(Clock().AllowTimeUpdate);
    // A finished coroutine means that no later frame can bring another customer out of it.
    EXPECT_TRUE(Hub().spawnCustomerCoroutine.done());
    world.Step();
    EXPECT_TRUE(SummaryShown());
    EXPECT_FALSE(Dialog().gameObject().activeSelf());
}

TEST_F(StoreDayTest, TheSummaryShowsTheDayInFiveLines) {
    Resume(1, 600);
    world.Step();
    // The amounts fit together: 2000 at the start, plus 150.50 earned, minus 20 spent, gives the
    // 2130.50 set as the player's money.
    SummaryData day(platform::Decimal(2000));
    day.TotalCustomers = 3;
    day.TotalRevenues = *platform::Decimal::Parse("150.50");
    day.TotalSpending = platform::Decimal(20);
    DataManager::Instance->Data().PlayerMoney = *platform::Decimal::Parse("2130.5");
    bool given = false;
    bool skip = false;
    // Two flags, so that a callback never called can be told from one called with false.
    Summary().Show(day, [&](bool s) { given = true, skip = s; });
    EXPECT_EQ(Summary().valuesText->text,
              "3\n$2,000.00\n<color=green>+$150.50\n<color=red>-$20.00\n<color=white>$2,130.50");
    Continue(true);
    EXPECT_TRUE(given);
    EXPECT_TRUE(skip);
    EXPECT_FALSE(SummaryShown());
}

TEST_F(StoreDayTest, SkippingFromTheSummaryInTheEveningStartsTheNextDayAtOpeningTime) {
    // 22:10 is after closing but before midnight, so the clock has not yet counted the next day
    // and the skip must take 4 to 5.
    Resume(4, 1330);
    world.Step(2);
    ASSERT_TRUE(SummaryShown());
    DataManager::Instance->SetPlayerMoney(platform::Decimal(2500));
    Continue(true);
    EXPECT_EQ(Data().TotalDays, 5);
    EXPECT_EQ(Clock().TotalMinutes(), 480);
    EXPECT_TRUE(Clock().AllowTimeUpdate);
    EXPECT_FALSE(Hub().isTodayEnded);
    // Equality with a freshly built summary shows that nothing of the old day is carried over, and
    // that the new one starts from the money held at the skip.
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
    // Pressed three times before any reward arrives: the day may move on by one, from 4 to 5, and
    // not once per press.
    for (int i = 0; i < 3; ++i) Dialog().skipButton->onClick.Invoke();
    EXPECT_EQ(Data().TotalDays, 4) << "no ad, no skip";
    IAdRequests::rewardReceiverBroadcast.Raise();
    world.Step();
    EXPECT_EQ(Data().TotalDays, 5);
    // Compares the hour, not the minute, since the clock may already have moved on in the step
    // after the reward: 480 to 539 all give 8.
    EXPECT_EQ(Clock().TotalMinutes() / 60, 8);
    EXPECT_FALSE(Hub().isTodayEnded);
    EXPECT_FALSE(Dialog().gameObject().activeSelf());
}

TEST_F(StoreDayTest, WithoutAnAdTheDialogClosesItselfAtOpeningTime) {
    // 07:50, ten minutes before opening, so the clock can reach 08:00 by itself while the dialog
    // is up.
    Resume(4, 470);
    world.Step(2);
    ASSERT_TRUE(SummaryShown());
    Continue(false);
    world.Step();
    ASSERT_TRUE(Dialog().gameObject().activeSelf());
    // Changed while the dialog waits: the new summary must start from the money held at opening
    // time, not at closing.
    DataManager::Instance->SetPlayerMoney(platform::Decimal(1234));
    ASSERT_TRUE(world.StepUntil([&] { return !Hub().isTodayEnded; }, 1200));
    EXPECT_EQ(Clock().TotalMinutes(), 480);
    // Reaching opening time does not count a day; the save is already past midnight of day 4.
    EXPECT_EQ(Data().TotalDays, 4);
    EXPECT_FALSE(Dialog().gameObject().activeSelf());
    EXPECT_EQ(*Data().CurrentSummary, SummaryData(platform::Decimal(1234)));
}

// The shipped store as a new game opens it (inside opening hours, units offered), with
// stand-ins that take places in the store without walking.
struct SpawningTest : StoreDayTest {
    void Open(int present) {
        world.UseData();
        ASSERT_TRUE(world.LoadScene("Store"));
        AddStandIns(present);
    }
    void AddStandIns(int count) {
        for (int i = 0; i < count; ++i) {
            platform::GameObject* standIn = world.Create(kStandIn);
            // Switched off before the Customer is added, so the component joins an object that is
            // already inactive and merely fills a place in the list.
            standIn->SetActive(false);
            Hub().customers.emplace_back(standIn->AddComponent<Customer>());
        }
    }
    int StandIns() {
        return static_cast<int>(std::count_if(Hub().customers.begin(), Hub().customers.end(),
                                              [](const auto& c) { return c && c->gameObject().name() == kStandIn; }));
    }
    int Counted() { return Data().CurrentSummary->TotalCustomers; }
    // Steps a frame and counts the customers that came in it. Shoppers who find no free
    // unit leave the list at once, so the list's size alone would miss them.
    void StepCounting() {
        world.Step();
        // The new name marks a customer as counted, so one who stays for many frames adds to the
        // total once.
        for (const auto& customer : Hub().customers) {
            if (customer && customer->gameObject().name() != kCounted && customer->gameObject().name() != kStandIn) {
                customer->gameObject().setName(kCounted);
                ++spawned;
            }
        }
    }
    // Arrivals add up over the whole test, so count is a total since its start and not a number of
    // further customers.
    bool StepCountingUntil(int count, int maxFrames) {
        for (int i = 0; i < maxFrames && spawned < count; ++i) StepCounting();
        return spawned >= count;
    }

    static constexpr const char* kCounted = "Counted";
    static constexpr const char* kStandIn = "Stand-in";
    int spawned = 0;
};

TEST_F(SpawningTest, NoBatchTakesTheStorePastItsCapAndBoughtExpansionsRaiseIt) {
    Open(0);
    DataManager::Instance->SetPlayerMoney(platform::Decimal(100000));
    // The shipped wings add 2 and then 3 places to the base 5.
    for (const int cap : {5, 7, 10}) {
        SCOPED_TRACE(cap);
        // The first round tests the store before any purchase; each later one buys the next wing
        // first.
        if (cap > 5) {
            ASSERT_TRUE(Hub().PurchaseExpansion());
        }
        // Two places left for shoppers, so a batch of eight would overrun them.
        AddStandIns(cap - 2 - StandIns());
        std::size_t most = 0;
        // The longest wait (15 s) and a whole batch (8 x 2 s), with a little to spare.
        for (int i = 0; i < 1700; ++i) {
            StepCounting();
            most = std::max(most, Hub().customers.size());
        }
        // Equality checks both sides: a batch that overruns the cap fails, and so does a store
        // that never fills up.
        EXPECT_EQ(most, static_cast<std::size_t>(cap));
    }
}

TEST_F(SpawningTest, AtTheCapNobodyComes) {
    Open(5);
    // Longer than the longest wait of 15 seconds, so a batch would have had time to start.
    world.StepSeconds(20);
    EXPECT_EQ(Hub().customers.size(), 5u);
    EXPECT_EQ(Counted(), 0);
}

TEST_F(SpawningTest, ClosingTheSignEndsTheBatchUnderWayAndTheSummaryCountsWhoCame) {
    Open(0);
    // Stops in the middle of a batch, so the sign has arrivals still to come that it must cut off.
    ASSERT_TRUE(StepCountingUntil(2, 1300));
    platform::testing::FindAt<StoreSign>(world.world(), "Storefront/Sign")->Interact(*PlayerController::Instance);
    ASSERT_FALSE(Hub().isOpen);
    for (int i = 0; i < 1500; ++i) StepCounting();
    EXPECT_EQ(spawned, 2) << "nobody comes after closing";
    EXPECT_EQ(Counted(), 2) << "the summary counts customers";
}

TEST_F(SpawningTest, ClosingTimeEndsABatchAndTheSummaryCountsWhoCame) {
    Open(0);
    ASSERT_TRUE(StepCountingUntil(3, 1300));
    // Jumps straight to closing time while the batch is still under way.
    Clock().SetTime(22, 0);
    for (int i = 0; i < 500; ++i) StepCounting();
    EXPECT_TRUE(Hub().isTodayEnded);
    EXPECT_EQ(spawned, 3) << "no more come";
    EXPECT_EQ(Counted(), 3);
}

} // namespace
} // namespace Velmora::Brimstall
