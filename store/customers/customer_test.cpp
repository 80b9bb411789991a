/*
 * Plays whole shopping trips in the headless "Store" scene and checks what they leave behind in
 * the hub, the shelf, the inventory and the player's money, after two small tests of the pick
 * trigger and of Dialogue. The fixture narrows the store to a single offered unit with three of
 * one product, so a trip has a known target although the customer's choices are random. Tests step
 * the world until a condition holds, within a step limit. A customer may be destroyed during a
 * wait, so a Handle is tested before the reference is used.
 */
#include "store/customers/customer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/audio_service.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/data/data_library.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_testing.h"
#include "store/catalog/product.h"
#include "store/checkout/checkout_counter.h"
#include "store/customers/dialogue.h"
#include "store/furniture/shelving_unit.h"
#include "store/hub/store_manager.h"
#include "store/hud/ui_manager.h"
#include "store/player/hold_button.h"
#include "store/player/player_controller.h"
#include "store/seams/testing/tutorial_done.h"
#include "store/state/data_manager.h"
#include "store/stock/shelf.h"
#include "store/storefront/entrance_door.h"

namespace Velmora::Brimstall {
namespace {

TEST(PickTrigger, FollowsTheShelfHeightWithBothBoundsMedium) {
    struct Case {
        float height;
        const char* trigger;
    };
    // The two bounds themselves are tried along with a value just outside each.
    for (const Case& c : {Case{0.4f, "PickLow"}, Case{0.5f, "PickMedium"}, Case{1.5f, "PickMedium"}, Case{1.6f, "PickHigh"}}) {
        EXPECT_STREQ(PickTriggerFor(c.height), c.trigger) << c.height;
    }
}

TEST(DialogueTest, AnEmptySetSaysNothingAndWarns) {
    // The world has to exist before the call, as its log is where the warning is looked for.
    platform::testing::HeadlessWorld world;
    Dialogue empty;
    EXPECT_EQ(empty.GetRandomLine(), "");
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Warning, "Dialogue list is empty."));
    Dialogue one;
    // With a single line the random draw has one possible result, so the check is exact.
    one.lines.push_back({"Hello"});
    EXPECT_EQ(one.GetRandomLine(), "Hello");
}

// The shipped store as a new game opens it, with spawning held back and one shelving unit offered, one of
// its shelves stocked; customers are placed by the test.
struct CustomerTest : ::testing::Test {
    void SetUp() override {
        world.UseData();
        ASSERT_TRUE(world.LoadScene("Store"));
        world.Step(3);
        hub().isOpen = false;
        auto units = world.world().FindObjectsOfType<ShelvingUnit>();
        ASSERT_FALSE(units.empty());
        unit = units.front();
        for (ShelvingUnit* other : units) {
            // GetShelvingUnit picks among registered units, so withdrawing the others sends each
            // shopper to `unit`.
            if (other != unit) hub().UnregisterShelvingUnit(*other);
        }
        product = DataManager::Instance->GetProductById(1);
        ASSERT_NE(product, nullptr);
        // Three units is the starting stock that the quantities in the tests count from.
        unit->Shelves()[0]->RestoreProducts(*product, 3);
    }
    StoreManager& hub() { return *StoreManager::Instance; }
    Customer& Spawn() {
        const platform::GameObject* shopper = platform::DataLibrary::Of(world.world())->Template("Customers/Shopper_Red");
        const platform::Vector3 at = hub().spawnPoints[0]->transform().position();
        platform::GameObject* spawned = world.world().Instantiate(*shopper, at, platform::Quaternion(1, 0, 0, 0));
        Customer* customer = spawned->GetComponent<Customer>();
        // The test creates the shopper itself, so it also enters it in the hub's list, from which
        // walking out removes it.
        hub().customers.emplace_back(customer);
        return *customer;
    }
    bool Registered() {
        // GetShelvingUnit picks among the registered units: with one offered, it is that one or none.
        return hub().TotalSheilfNumbers() == 1;
    }
    bool Inside(const Customer& customer) { return hub().IsWithinStore(customer.transform().position()); }
    // Compares addresses, so it is this very customer that must be in line.
    bool InLine(const Customer& customer) {
        return std::any_of(hub().liningCustomers.begin(), hub().liningCustomers.end(),
                           [&](const auto& c) { return c.get() == &customer; });
    }

    platform::testing::HeadlessWorld world;
    ::Velmora::Brimstall::testing::TutorialDone tutorialDone;
    ShelvingUnit* unit = nullptr;
    Product* product = nullptr;
};

TEST_F(CustomerTest, AShopperTakesAFairlyPricedProductQueuesAndIsServedAtTheCounter) {
    Customer& customer = Spawn();
    platform::Handle<Customer> alive(&customer);
    // The unit is withdrawn as soon as FindShelvingUnit has chosen it, before the walk, so a few
    // steps are enough.
    ASSERT_TRUE(world.StepUntil([&] { return !Registered(); }, 50)) << "the unit is withdrawn while visited";
    ASSERT_TRUE(world.StepUntil([&] { return !customer.Inventory().empty(); }, 3000));
    EXPECT_EQ(customer.Inventory().front(), product);
    // Three were stocked and one was taken.
    EXPECT_EQ(unit->Shelves()[0]->Quantity(), 2);
    // `alive` is tested first, so InLine is not handed a destroyed customer.
    ASSERT_TRUE(world.StepUntil([&] { return alive && InLine(customer); }, 6000));
    ASSERT_TRUE(world.StepUntil([&] { return hub().checkoutCounter->CurrentState() != CheckoutCounter::State::Standby; }, 3000))
        << "handed to the counter at place 0";
    EXPECT_TRUE(Registered()) << "the unit is offered again after the visit";
}

TEST_F(CustomerTest, AShopperRefusedEverywhereWalksOutWithoutQueueing) {
    // A customer pays at most twice the market price, so a price this high is refused on every
    // draw.
    DataManager::Instance->AddCustomProductPrice({product->ProductID(), 1000000});
    Customer& customer = Spawn();
    platform::Handle<Customer> alive(&customer);
    bool queued = false;
    ASSERT_TRUE(world.StepUntil([&] {
        // Latched on every step, because a brief stay in the queue would be gone by the time the
        // customer has left.
        queued = queued || (alive && InLine(customer));
        return !alive;
    }, 8000));
    EXPECT_FALSE(queued);
    EXPECT_TRUE(hub().customers.empty());
    // A refusal comes before the model is taken, so the stock is untouched.
    EXPECT_EQ(unit->Shelves()[0]->Quantity(), 3);
    EXPECT_TRUE(Registered());
}

TEST_F(CustomerTest, AskedToLeaveAnEmptyHandedShopperGivesTheUnitBackAndGoes) {
    Customer& customer = Spawn();
    platform::Handle<Customer> alive(&customer);
    ASSERT_TRUE(world.StepUntil([&] { return !Registered(); }, 50));
    customer.AskToLeave();
    // No step lies between the call and these checks: AskToLeave gives the unit back directly, and
    // the walk-out runs up to its first wait as soon as it is started.
    EXPECT_TRUE(Registered());
    EXPECT_TRUE(hub().customers.empty()) << "out of the list as soon as it walks out";
    EXPECT_TRUE(world.StepUntil([&] { return !alive; }, 4000));
}

TEST_F(CustomerTest, AskedToLeaveAShopperWithProductsCarriesOn) {
    Customer& customer = Spawn();
    ASSERT_TRUE(world.StepUntil([&] { return !customer.Inventory().empty(); }, 3000));
    // The inventory is filled before the pick animation ends, so this request arrives in the
    // middle of a pick and must not interrupt it.
    customer.AskToLeave();
    ASSERT_EQ(hub().customers.size(), 1u);
    EXPECT_TRUE(world.StepUntil([&] { return InLine(customer); }, 6000));
}

TEST_F(CustomerTest, TheLastUnitOnAShelfGoesIntoTheBasketAndIsPaidFor) {
    Shelf& shelf = *unit->Shelves()[0];
    // Takes two of the three, leaving the last one for the shopper.
    for (int i = 0; i < 2; ++i) world.world().Destroy(shelf.TakeProductModel());
    ASSERT_EQ(shelf.Quantity(), 1);
    // With a cashier HandsPayment runs on its timer; without one it would wait for a tap that this
    // test does not make.
    hub().checkoutCounter->SetHasCashier(true);
    DataManager& data = *DataManager::Instance;
    const platform::Decimal before = data.PlayerMoney();
    Customer& customer = Spawn();
    platform::Handle<Customer> alive(&customer);
    ASSERT_TRUE(world.StepUntil([&] { return !customer.Inventory().empty(); }, 3000));
    EXPECT_EQ(customer.Inventory(), std::vector<Product*>{product});
    EXPECT_EQ(shelf.Quantity(), 0);
    // The shelf forgets its product along with the last unit, which is why the inventory check
    // above matters: the customer must have noted the product before taking it.
    EXPECT_EQ(shelf.Product, nullptr);
    ASSERT_TRUE(world.StepUntil([&] { return !alive; }, 12000));
    // The money grows by the price of exactly one unit.
    EXPECT_EQ(data.PlayerMoney() - before, data.GetCustomProductPrice(*product)) << "the cashier sold it";
}

TEST_F(CustomerTest, ShoppersPushClosedEntranceDoorsOpenOnTheirWayInAndOut) {
    auto& left = *platform::testing::FindAt<EntranceDoor>(world.world(), "Storefront/Door Left");
    auto& right = *platform::testing::FindAt<EntranceDoor>(world.world(), "Storefront/Door Right");
    ASSERT_FALSE(left.isOpen || right.isOpen) << "the store opens with its doors shut";
    // Refused everywhere, so it turns round and walks out again.
    DataManager::Instance->AddCustomProductPrice({product->ProductID(), 1000000});
    Customer& customer = Spawn();
    platform::Handle<Customer> alive(&customer);
    ASSERT_TRUE(world.StepUntil([&] { return Inside(customer); }, 2000));
    EXPECT_TRUE(left.isOpen && right.isOpen) << "both leaves, on the way in";

    // The shopper first gets well clear of the entrance; shut any sooner, the doors could be
    // pushed open again on the way in.
    ASSERT_TRUE(world.StepUntil([&] { return customer.transform().position().z > -6; }, 1000));
    left.Close();
    right.Close();
    // Time enough for a shopper still at the doors to have reopened them, which the next check
    // rules out.
    world.StepSeconds(0.6);
    ASSERT_FALSE(left.isOpen || right.isOpen);
    ASSERT_TRUE(world.StepUntil([&] { return !alive || !Inside(customer); }, 6000));
    world.StepSeconds(0.6);
    EXPECT_TRUE(left.isOpen && right.isOpen) << "both leaves, on the way out";
    EXPECT_TRUE(world.StepUntil([&] { return !alive; }, 3000));
    const auto& plays = platform::AudioService::Of(world.world()).plays();
    EXPECT_TRUE(std::none_of(plays.begin(), plays.end(), [](const auto& play) { return play.clip.ends_with("EntranceOpen"); }))
        << "customers open doors without a sound";
}

TEST_F(CustomerTest, AUnitPutDownInABoughtWingIsShoppedFrom) {
    const platform::Vector3 wing(13, 0, -1);
    // The same point is asked about before and after the purchase, so the change comes from the
    // expansion alone.
    EXPECT_FALSE(hub().IsWithinStore(wing + platform::Vector3(0, 1, 0)));
    // Enough money for the purchase to go through.
    DataManager::Instance->SetPlayerMoney(platform::Decimal(5000));
    ASSERT_TRUE(hub().PurchaseExpansion());
    EXPECT_TRUE(hub().IsWithinStore(wing + platform::Vector3(0, 1, 0)));

    PlayerController& player = *PlayerController::Instance;
    // The player stands 3 units short of the spot along z and faces it, so the unit carried in
    // front comes down there, within the half unit allowed below.
    player.transform().SetPosition(wing - platform::Vector3(0, 0, 3));
    player.transform().SetRotation(platform::EulerRotation({0, 0, 0}));
    // Interact picks the unit up, and the place button puts it down again; IsMoving has to be
    // false afterwards, since customers give up on a unit that is being moved.
    unit->Interact(player);
    world.StepSeconds(0.6);
    UIManager::Instance->placeButton->onClick.Invoke();
    ASSERT_FALSE(unit->IsMoving());
    ASSERT_LT(platform::Distance(unit->transform().position(), wing), 0.5f);
    EXPECT_TRUE(Registered()) << "offered to customers where it stands";

    Customer& customer = Spawn();
    // Only `unit` is offered, so a filled inventory means the shopper found its way to the new
    // position.
    ASSERT_TRUE(world.StepUntil([&] { return !customer.Inventory().empty(); }, 4000)) << "walked into the wing and took one";
    EXPECT_EQ(unit->Shelves()[0]->Quantity(), 2);
}

} // namespace
} // namespace Velmora::Brimstall
