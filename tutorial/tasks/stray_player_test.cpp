/*
 * Checks that the tutorial holds its place when the player does something other than the open
 * task, and that the task can still be finished afterwards. The tests jump ahead with SkipTo, act
 * out of turn through the store's own buttons and objects, and read the open task before and
 * after. One covers strays at the computer, a parameterized one covers steps taken too early, and
 * the last covers boxes the tutorial never dealt with.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/money/decimal.h"
#include "platform/ui/ui_testing.h"
#include "store/checkout/checkout_counter.h"
#include "store/ordering/pc_monitor.h"
#include "store/state/data_manager.h"
#include "store/storefront/store_sign.h"
#include "tutorial/tasks/testing/first_game.h"

// A new player who strays from what the tutorial asks: the stray step counts for nothing, and
// the task asked for can still be done.
namespace {

using namespace Velmora::Brimstall;
using platform::testing::Click;
using platform::testing::FindAt;
using tutorial_testing::FirstGame;

TEST_F(FirstGame, AtTheComputerOnlyTheStepAskedForCounts) {
    ASSERT_NO_FATAL_FAILURE(WatchIntro());
    ASSERT_NO_FATAL_FAILURE(SkipTo("Use Computer"));
    ASSERT_NO_FATAL_FAILURE(UseComputer());
    ASSERT_EQ(Open(), "Add To Cart");
    PC& pc = *PC::Instance();
    PCMonitor& program = *hud->PCMonitor();
    ProductListing* row = Row();
    ASSERT_TRUE(row);

    // Leaving is the wrong step here, as the task asks for a product in the cart. UseComputer then
    // brings the program back, so that the right step can follow.
    ASSERT_TRUE(Click(ButtonAt("Computer/Order Program/Leave")));
    ASSERT_NO_FATAL_FAILURE(UseComputer());
    EXPECT_EQ(Open(), "Add To Cart") << "leaving and coming back adds nothing to the cart";
    ASSERT_TRUE(Click(*row->addToCartButton));
    ASSERT_EQ(Open(), "Checkout");

    DataManager& data = *DataManager::Instance;
    // Kept so that the stray without money can restore it; the Buy further down has to be
    // affordable again.
    const platform::Decimal savings = data.PlayerMoney();
    // The strays run in this order on one game, so their effects add up. Emptying the cart comes
    // last, because the checkout without money needs something in the cart to be refused for the
    // right reason.
    const struct {
        const char* what;
        std::function<void()> act;
    } strays[] = {
        {"a second Add to Cart", [&] { Click(*row->addToCartButton); }},
        {"a checkout without the money", [&] {
             data.SetPlayerMoney(platform::Decimal(0));
             Click(*program.checkoutButton);
             data.SetPlayerMoney(savings);
         }},
        {"a checkout of an emptied cart", [&] {
             Click(*program.clearCartButton);
             Click(*program.checkoutButton);
         }},
    };
    for (const auto& stray : strays) {
        SCOPED_TRACE(stray.what);
        stray.act();
        EXPECT_EQ(Open(), "Checkout");
    }
    EXPECT_TRUE(pc.PurchaseOrders().empty()) << "nothing was ordered";

    // A row's Buy is an order as good as the Checkout button's.
    ASSERT_TRUE(Click(*row->BuyButton));
    EXPECT_EQ(Open(), "Leave Computer");
    EXPECT_EQ(pc.PurchaseOrders().size(), 1u);
    ASSERT_TRUE(Click(ButtonAt("Computer/Order Program/Leave")));
    ASSERT_EQ(Open(), "Pick Up Box");
    ASSERT_TRUE(world.StepUntil([&] { return FullBox() != nullptr; }, 60 * 50)) << "the box ordered arrives";
    world.Step();
    EXPECT_TRUE(FullBox()->enabled());
}

// Steps taken before their task: it comes up done, or waits for the step still missing.
struct EarlyStep {
    const char* what;
    bool signOpened;
    bool counterTaken;
    const char* openAfterPricing;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EarlyStep. It makes a failure show the case's name instead of raw bytes.
void PrintTo(const EarlyStep& step, std::ostream* out) { *out << step.what; }

struct EarlySteps : FirstGame, ::testing::WithParamInterface<EarlyStep> {};

// The early steps are taken while Set Price is open and must not move it. Once that task is
// completed, those already done are passed over: with both done, the tutorial goes from Set Price
// straight to Serve Customer.
TEST_P(EarlySteps, CountOnlyOnceTheirTaskComesUp) {
    const EarlyStep& early = GetParam();
    ASSERT_NO_FATAL_FAILURE(WatchIntro());
    ASSERT_NO_FATAL_FAILURE(SkipTo("Set Price"));
    StoreSign& sign = *FindAt<StoreSign>(world.world(), "Storefront/Sign");
    CheckoutCounter& counter = *Hub().checkoutCounter;
    ASSERT_FALSE(sign.isOpen);
    if (early.signOpened) sign.Interact(*player);
    if (early.counterTaken) counter.Interact(*player);
    EXPECT_EQ(Open(), "Set Price") << "the price is still to be set";

    tutorial->CompleteCurrentTask();
    EXPECT_EQ(Open(), early.openAfterPricing);
    // Does only what is still missing: in the SignOpened case the sign is left alone and just the
    // counter is used.
    if (!sign.isOpen) sign.Interact(*player);
    if (!counter.WorkingPlayer()) counter.Interact(*player);
    EXPECT_EQ(Open(), "Serve Customer");
}

// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(FirstGame, EarlySteps,
                         ::testing::Values(EarlyStep{"SignOpened", true, false, "Take Counter"},
                                           EarlyStep{"CounterTaken", false, true, "Open Store"},
                                           EarlyStep{"Both", true, true, "Serve Customer"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(FirstGame, WhenTheLastTaskEndsEveryBoxOrderedMeanwhileCanBeTaken) {
    ASSERT_NO_FATAL_FAILURE(WatchIntro());
    ASSERT_NO_FATAL_FAILURE(SkipTo("Use Computer"));
    ASSERT_NO_FATAL_FAILURE(UseComputer());
    ProductListing* row = Row();
    ASSERT_TRUE(row);
    // Raises the row's quantity before it goes into the cart, so that the order brings two boxes
    // while the tutorial deals with one.
    ASSERT_TRUE(Click(*row->increaseButton));
    ASSERT_TRUE(Click(*row->addToCartButton));
    ASSERT_TRUE(Click(*hud->PCMonitor()->checkoutButton));
    ASSERT_TRUE(Click(ButtonAt("Computer/Order Program/Leave")));
    ASSERT_EQ(Open(), "Pick Up Box");
    ASSERT_TRUE(world.StepUntil([&] { return Hub().TotalProductsObj.size() == 2; }, 60 * 120)) << "two boxes arrive";
    world.Step();
    // Goes through the store's list anew on each call, so the same count serves before and after
    // the tutorial ends.
    const auto frozen = [&] {
        int count = 0;
        for (const auto& go : Hub().TotalProductsObj) count += go->GetComponent<Box>()->IsFrozen() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(frozen(), 1) << "the tutorial frees the one box it is about";

    // The tasks are completed by hand and the player never touches the second box, so its release
    // can only come with the end of the tutorial.
    ASSERT_NO_FATAL_FAILURE(SkipTo("Done"));
    world.StepSeconds(4.1);
    ASSERT_FALSE(tutorial->IsTutorialActive());
    EXPECT_EQ(frozen(), 0);
    for (const auto& go : Hub().TotalProductsObj) EXPECT_TRUE(go->GetComponent<Box>()->enabled()) << go->name();
    EXPECT_TRUE(PC::Instance()->enabled());
}

} // namespace
