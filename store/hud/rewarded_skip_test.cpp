/*
 * Plays rewarded ads through the local ad service in a headless store and checks that a delivery
 * wait or a night is skipped only when the reward was earned. The tests press the real buttons,
 * step time while the ad is on screen, close it, and step again so that the outcome can take
 * effect. Deliveries use the fixture's world, while each night case builds its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/core/game_object.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "store/catalog/product.h"
#include "store/customers/skip_dialog.h"
#include "store/customers/summary_screen.h"
#include "store/day/testing/saved_day.h"
#include "store/day/time_manager.h"
#include "store/hub/store_manager.h"
#include "store/hud/ui_manager.h"
#include "store/ordering/pc.h"
#include "store/seams/tutorial.h"
#include "store/state/data_manager.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall {
namespace {

namespace ads = platform::ads;

// The shipped store with its own ad layer: the skips are paid by the rewarded ads the local
// ad service serves, one reward per ad watched long enough.
struct RewardedSkipTest : ::testing::Test {
    // Set before a test loads the store, so no tutorial stands in the way, and deleted afterwards
    // so that later tests don't inherit it.
    RewardedSkipTest() { platform::Preferences::SetInt(kTutorialCompletedKey, 1); }
    ~RewardedSkipTest() override { platform::Preferences::DeleteKey(kTutorialCompletedKey); }

    ads::AdService& Ads() { return ads::AdService::Of(world.world()); }
    ads::AdBehaviour& Rewarded() { return Ads().behaviour(ads::AdKind::Rewarded); }
    // The player watches the ad on screen for `seconds`, then closes it.
    void Watch(double seconds) {
        ASSERT_NE(Ads().adOnScreen(), nullptr) << "no rewarded ad came up";
        EXPECT_EQ(Ads().adOnScreen()->kind(), ads::AdKind::Rewarded);
        world.StepSeconds(seconds);
        Ads().CloseAd();
        world.StepSeconds(0.5);
    }
    std::size_t Boxes() {
        std::size_t n = 0;
        // The condition is a bool, so an entry adds one if it is alive and carries a Box, and zero
        // otherwise.
        for (const auto& box : StoreManager::Instance->TotalProductsObj) n += box && box->GetComponent<Box>();
        return n;
    }

    platform::testing::HeadlessWorld world;
};

TEST_F(RewardedSkipTest, AWatchedAdSkipsOneDeliveryWaitAndAnAdCutShortOrFailingSkipsNone) {
    world.UseData();
    ASSERT_TRUE(world.LoadScene("Store"));
    world.StepSeconds(0.5);
    DataManager& data = *DataManager::Instance;
    PC& pc = *PC::Instance();
    UIManager& hud = *UIManager::Instance;
    Product& beans = *data.GetProductById(3);
    // A long wait, so the boxes counted below come from skips and not from time passing.
    beans.orderTime = 60;
    data.SetPlayerMoney(platform::Decimal(100000));
    // Two checkouts make two separate orders, which lets the test tell one skipped wait from both.
    for (int order = 0; order < 2; ++order) {
        pc.AddToCart(beans, 1);
        pc.Checkout();
    }
    world.Step();
    const auto press = [&] {
        hud.Skip_AdDeliveryButton->onClick.Invoke();
        world.Step();
    };

    // Closed before the reward was earned.
    press();
    // Half a second is too short to earn the reward; the 1.5 seconds used further down are enough.
    Watch(0.5);
    world.StepSeconds(2);
    EXPECT_EQ(Boxes(), 0u);

    // The ad fails to open: nothing shown, nothing paid.
    Rewarded().showFailure = ads::AdError{0, "Internal error."};
    press();
    EXPECT_EQ(Ads().adOnScreen(), nullptr);
    world.StepSeconds(2);
    EXPECT_EQ(Boxes(), 0u);
    // The failure stays in force until it is reset, and the next presses need an ad that opens.
    Rewarded().showFailure.reset();
    world.StepSeconds(0.5);

    // Watched to the reward: the first order arrives, the second still waits its time.
    for (int i = 0; i < 3; ++i) press();
    Watch(1.5);
    world.StepSeconds(1.5);
    EXPECT_EQ(Boxes(), 1u);
    world.StepSeconds(5);
    EXPECT_EQ(Boxes(), 1u) << "one reward skips one wait";
    EXPECT_EQ(pc.PurchaseOrders().size(), 1u);

    press();
    Watch(1.5);
    world.StepSeconds(1.5);
    EXPECT_EQ(Boxes(), 2u);
    EXPECT_TRUE(pc.PurchaseOrders().empty());
}

struct NightCase {
    const char* name;
    // What the player gets to see, then how long they watch; none: the ad never comes up.
    ads::AdFill fill;
    bool failsToOpen;
    double watched;
    bool skips;
};

TEST_F(RewardedSkipTest, TheNightIsSkippedOnlyByAnAdWatchedToItsReward) {
    const NightCase cases[] = {
        {"watched", ads::AdFill::Fill, false, 1.5, true},
        {"closed early", ads::AdFill::Fill, false, 0.4, false},
        {"fails to open", ads::AdFill::Fill, true, 0, false},
        {"no ad to load", ads::AdFill::NoFill, false, 0, false},
    };
    for (const NightCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so a day skipped in one cannot show up in the next.
        platform::testing::HeadlessWorld night;
        ads::AdService& service = ads::AdService::Of(night.world());
        // The ad's outcome is set before the store loads, so an ad loaded early is covered too.
        service.behaviour(ads::AdKind::Rewarded).fill = c.fill;
        if (c.failsToOpen) service.behaviour(ads::AdKind::Rewarded).showFailure = ads::AdError{0, "Internal error."};
        // Starts on day 4, so the day count below stays 4 or becomes 5.
        ASSERT_TRUE(testing::LoadStoreAt(night, 4, 1330));
        night.StepSeconds(0.5);
        SummaryScreen& summary = *UIManager::Instance->summaryScreen;
        SkipDialog& dialog = *UIManager::Instance->skipDialog;
        summary.skipToggle->SetIsOn(false);
        summary.continueButton->onClick.Invoke();
        night.Step();
        ASSERT_TRUE(dialog.gameObject().activeSelf());
        GameData& data = DataManager::Instance->Data();

        // Pressed twice on purpose: one watched ad must lead to day 5, not day 6.
        dialog.skipButton->onClick.Invoke();
        dialog.skipButton->onClick.Invoke();
        night.Step();
        if (c.watched > 0) {
            ASSERT_NE(service.adOnScreen(), nullptr);
            night.StepSeconds(c.watched);
            service.CloseAd();
        } else {
            EXPECT_EQ(service.adOnScreen(), nullptr);
        }
        // Gives the closed ad, its reward and the start of the next day time to play out.
        night.StepSeconds(1);
        EXPECT_EQ(data.TotalDays, c.skips ? 5 : 4);
        // The dialog closes only with a skipped night and otherwise stays up.
        EXPECT_EQ(dialog.gameObject().activeSelf(), !c.skips);
        if (c.skips) {
            // Dividing by 60 drops the minutes, so the clock may have run on a little past 8:00.
            EXPECT_EQ(TimeManager::Instance->TotalMinutes() / 60, 8) << "the next day has begun at opening time";
        }
    }
}

} // namespace
} // namespace Velmora::Brimstall
