#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/ads/ad_overlay.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/ui_testing.h"
#include "store/checkout/checkout_counter.h"
#include "store/customers/customer.h"
#include "store/customers/summary_screen.h"
#include "store/day/time_manager.h"
#include "store/furniture/empty_shelf_stocking.h"
#include "store/hub/store_manager.h"
#include "store/hud/ui_manager.h"
#include "store/seams/testing/tutorial_done.h"
#include "store/state/data_manager.h"
#include "store/state/game_config.h"
#include "store/stock/shelf.h"
#include "store/traffic/car_spawner.h"

namespace Velmora::Brimstall {
namespace {

// The shipped store trading for several days on a fast clock, both wings bought, customers
// coming in quick succession, a cashier at the till and every empty shelf filled each morning.
struct StoreDaysTest : ::testing::Test {
    StoreDaysTest() : world(kStep) {
        world.UseData();
        EXPECT_TRUE(world.LoadScene("Store"));
        world.Step(2);
        // Both wings bought: room for ten. The customer boost brings them one to two seconds apart.
        DataManager::Instance->SetPlayerMoney(platform::Decimal(100000));
        EXPECT_TRUE(Hub().PurchaseExpansion());
        EXPECT_TRUE(Hub().PurchaseExpansion());
        GameConfig::Instance()->Initialize_Value(1, 13);
        // An open day of 14 hours passes in 280 seconds.
        TimeManager::Instance->SetTimeScale(3);
    }
    StoreManager& Hub() { return *StoreManager::Instance; }
    SummaryScreen& Summary() { return *UIManager::Instance->summaryScreen; }
    bool SummaryShown() { return Summary().mainPanel->gameObject().activeInHierarchy(); }

    void OpenTheDay() {
        StockEveryEmptyShelf(world.world());
        Hub().checkoutCounter->SetHasCashier(true);
    }

    // Every object of the scene but the products standing on shelves, which vary with trade, the
    // cars driving past, and the ads on screen.
    std::size_t ObjectsBesidesStock() {
        std::size_t stock = 0;
        if (const platform::GameObject* ads = platform::testing::FindPath(world.world(), platform::ads::AdOverlay::kRootName)) {
            stock += Size(ads->transform());
        }
        for (const Shelf* shelf : world.world().FindObjectsOfType<Shelf>()) {
            for (const auto& model : shelf->ProductModels()) stock += model ? Size(model->transform()) : 0;
        }
        for (const CarSpawner* lane : world.world().FindObjectsOfType<CarSpawner>()) stock += Size(lane->transform()) - 1;
        return world.world().allObjects().size() - stock;
    }
    static std::size_t Size(const platform::Transform& root) {
        std::size_t size = 1;
        for (const platform::Transform* child : root.children()) size += Size(*child);
        return size;
    }

    // One frame, watching every customer that has walked out until it is gone.
    void Watch() {
        world.Step();
        ++frame;
        std::vector<Customer*> present = world.world().FindObjectsOfType<Customer>();
        mostPresent = std::max(mostPresent, present.size());
        if (frame % 25 == 0) mostObjects = std::max(mostObjects, ObjectsBesidesStock());
        std::erase_if(leavers, [](const auto& entry) { return !entry.second.customer; });
        for (Customer* customer : present) {
            const bool inStore = std::any_of(Hub().customers.begin(), Hub().customers.end(),
                                             [&](const auto& c) { return c.get() == customer; });
            if (inStore || leavers.count(customer)) continue;
            leavers[customer] = {customer, frame};
            ++walkedOut;
        }
        for (const auto& entry : leavers) slowestLeaver = std::max(slowestLeaver, (frame - entry.second.since) * kStep);
    }

    static constexpr float kStep = 0.04f;
    static constexpr int kCap = 10;
    platform::testing::HeadlessWorld world;
    ::Velmora::Brimstall::testing::TutorialDone tutorialDone;
    struct Leaver {
        platform::Handle<Customer> customer;
        long since = 0;
    };
    std::map<const Customer*, Leaver> leavers;
    long frame = 0;
    int walkedOut = 0;
    float slowestLeaver = 0;
    std::size_t mostPresent = 0;
    std::size_t mostObjects = 0;
};

TEST_F(StoreDaysTest, CustomersWhoWalkOutLeaveTheSceneDayAfterDay) {
    constexpr int kDays = 3;
    const std::size_t opening = ObjectsBesidesStock();
    std::vector<std::size_t> atEvening;
    for (int day = 0; day < kDays; ++day) {
        SCOPED_TRACE(day);
        OpenTheDay();
        // The open day, closing and the last customers served; bounded well beyond its length.
        for (int i = 0; i < 12000 && !SummaryShown(); ++i) Watch();
        ASSERT_TRUE(SummaryShown()) << Hub().customers.size() << " customers still in the store at "
                                    << TimeManager::Instance->TotalMinutes();
        // The last ones walk out to the street.
        for (int i = 0; i < 1000 && !leavers.empty(); ++i) Watch();
        EXPECT_TRUE(leavers.empty()) << leavers.size() << " still in the scene after walking out";
        EXPECT_TRUE(world.world().FindObjectsOfType<Customer>().empty());
        atEvening.push_back(ObjectsBesidesStock());
        Summary().skipToggle->SetIsOn(true);
        Summary().continueButton->onClick.Invoke();
        ASSERT_FALSE(Hub().isTodayEnded);
    }
    EXPECT_GE(walkedOut, 100) << "a crowd came and went";
    EXPECT_LT(slowestLeaver, 40) << "the walk from the back of the store to the street takes half that";
    EXPECT_LE(mostPresent, static_cast<std::size_t>(kCap) * 2) << "shoppers and those on their way out";
    EXPECT_EQ(atEvening, std::vector<std::size_t>(kDays, opening)) << "each evening the scene is as it opened";
    EXPECT_LT(mostObjects, opening * 2) << "the live objects never double";
}

} // namespace
} // namespace Velmora::Brimstall
