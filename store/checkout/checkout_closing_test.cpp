/*
 * Plays closing time from start to end in the shipped store: two customers shop and queue, the
 * clock reaches ten in the evening, and the player serves both, one in cash and one by card. SetUp
 * loads the scene and stocks the shelves before any customer is spawned. The helpers then drive
 * the same counter and HUD objects that the game uses, so the end of the day depends on the real
 * payment routines finishing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/data/data_library.h"
#include "platform/money/decimal.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "store/checkout/checkout_counter.h"
#include "store/checkout/testing/counter_service.h"
#include "store/customers/customer.h"
#include "store/customers/summary_screen.h"
#include "store/day/time_manager.h"
#include "store/furniture/shelving_unit.h"
#include "store/hub/store_manager.h"
#include "store/hud/ui_manager.h"
#include "store/player/player_controller.h"
#include "store/seams/testing/tutorial_done.h"
#include "store/state/data_manager.h"
#include "store/stock/shelf.h"

namespace Velmora::Brimstall {
namespace {

using State = CheckoutCounter::State;
using platform::Decimal;

// The shipped store as a new game opens it, played as the player would: customers shop
// from a stocked shelf and queue; the player works the counter through its HUD panels.
struct ClosingTimeTest : ::testing::Test {
    void SetUp() override {
        world.UseData();
        ASSERT_TRUE(world.LoadScene("Store"));
        world.Step(3);
        Hub().isOpen = false;
        counter = Hub().checkoutCounter.get();
        ASSERT_TRUE(counter);
        // Two units offered, one for each customer, their first shelves stocked.
        auto units = world.world().FindObjectsOfType<ShelvingUnit>();
        ASSERT_GE(units.size(), 2u);
        // Only the first two units stay registered, holding eight pieces each of products 1 and 2.
        // The rest are taken off the hub, so customers are not sent to units the test did not
        // stock.
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (i < 2) units[i]->Shelves()[0]->RestoreProducts(*DataManager::Instance->GetProductById(static_cast<int>(i) + 1), 8);
            else Hub().UnregisterShelvingUnit(*units[i]);
        }
    }
    StoreManager& Hub() { return *StoreManager::Instance; }
    UIManager& Hud() { return *UIManager::Instance; }
    bool SummaryShown() { return Hud().summaryScreen->mainPanel->gameObject().activeInHierarchy(); }

    Customer& Spawn(int street) {
        const platform::GameObject* shopper = platform::DataLibrary::Of(world.world())->Template("Customers/Shopper_Blue");
        const platform::GameObject& point = *Hub().spawnPoints[street];
        platform::GameObject* spawned =
            world.world().Instantiate(*shopper, point.transform().position(), point.transform().rotation());
        Customer* customer = spawned->GetComponent<Customer>();
        // The customer is made here rather than by the hub, so it must be entered in the hub's
        // list by hand; the test's counts of remaining customers read that list.
        Hub().customers.emplace_back(customer);
        return *customer;
    }

    // What aiming at the counter and pressing to use it does.
    void WorkTheCounter() {
        PlayerController& player = *PlayerController::Instance;
        player.lastInteractable = counter;
        counter->Interact(player);
        world.StepSeconds(1);
    }

    void Serve(bool byCash) {
        Decimal taken;
        ASSERT_NO_FATAL_FAILURE(testing::ServeAtTheCounter(world, *counter, byCash, taken));
    }

    platform::testing::HeadlessWorld world;
    ::Velmora::Brimstall::testing::TutorialDone tutorialDone;
    CheckoutCounter* counter = nullptr;
};

TEST_F(ClosingTimeTest, CustomersQueuingAtClosingTimeAreServedOneByOneBeforeTheSummary) {
    Spawn(0);
    Spawn(1);
    // Both must already be in the line before the clock moves, because the case under test is
    // customers who are queuing at closing time, not ones still shopping.
    ASSERT_TRUE(world.StepUntil([&] { return Hub().liningCustomers.size() == 2; }, 12000)) << "both queue with products";
    TimeManager::Instance->SetTime(22, 0);
    world.Step(2);
    ASSERT_TRUE(Hub().isTodayEnded);
    EXPECT_EQ(Hub().customers.size(), 2u) << "queuing customers are not sent away";

    // Taking the counter once is enough for both customers; the player stays there between
    // payments.
    WorkTheCounter();
    Serve(true);
    // The day has already ended at this point, so only the second customer can be holding the
    // summary back.
    EXPECT_FALSE(SummaryShown()) << "one customer is still waiting";
    Serve(false);
    ASSERT_TRUE(world.StepUntil([&] { return SummaryShown(); }, 200)) << "the summary follows the last payment";
    EXPECT_TRUE(Hub().customers.empty());
}

} // namespace
} // namespace Velmora::Brimstall
