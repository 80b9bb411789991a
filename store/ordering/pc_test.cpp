/*
 * Follows orders through the computer in a headless store scene: goods enter the cart, checkout
 * takes the money and queues single units, and the queue delivers them one at a time at the
 * delivery point. Tests advance simulated time and then look at the boxes, furniture, HUD text and
 * money left behind. Waits count down in one-second ticks, so many checks sit shortly before or
 * after a whole second. The remaining tests cover booting and leaving the program, tutorial
 * reports, saving and free rewards.
 */
#include "store/ordering/pc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/virtual_camera.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "store/catalog/product.h"
#include "store/furniture/furniture.h"
#include "store/hub/store_manager.h"
#include "store/hud/ui_manager.h"
#include "store/ordering/delivery_obj.h"
#include "store/ordering/pc_monitor.h"
#include "store/player/player_controller.h"
#include "store/seams/testing/reported_milestones.h"
#include "store/seams/tutorial.h"
#include "store/state/data_manager.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall {
namespace {

using platform::Decimal;

Decimal Money(const char* text) { return *Decimal::Parse(text); }

constexpr const char* kRed = "<color=#FF0000FF>";
constexpr const char* kWhite = "<color=#FFFFFFFF>";

struct PCTest : ::testing::Test {
    PCTest() {
        world.UseData();
        platform::Preferences::SetInt(kTutorialCompletedKey, 1);
        EXPECT_TRUE(world.LoadScene("Store"));
        world.Step(2);
        pc = PC::Instance().get();
        EXPECT_NE(pc, nullptr);
        beans = Data().GetProductById(3);
        fridge = Data().GetFurnitureById(2);
        // A fixed ten-second wait makes the delivery times below independent of the catalogue's
        // value.
        beans->orderTime = 10;
    }
    ~PCTest() override { platform::Preferences::DeleteKey(kTutorialCompletedKey); }

    DataManager& Data() { return *DataManager::Instance; }
    StoreManager& Store() { return *StoreManager::Instance; }
    std::string Line() { return platform::testing::TextOf(world.world(), "HUD/Message/Text"); }
    std::string HudTimer() { return platform::testing::TextOf(world.world(), "HUD/Delivery Timer/Time"); }
    bool HudTimerShown() { return platform::testing::FindPath(world.world(), "HUD/Delivery Timer")->activeSelf(); }
    // Handles in the store's list can be empty, so those are passed over before the component is
    // read.
    std::vector<Box*> Boxes() {
        std::vector<Box*> found;
        for (const auto& box : Store().TotalProductsObj) {
            if (box) found.push_back(box->GetComponent<Box>());
        }
        return found;
    }
    // The price of one cart unit of a product: half the value of the pieces in its box, so 12
    // pieces at $2.50 give $15.00.
    Decimal Pack(const Product& product) { return product.Price() * Decimal(product.GetBoxQuantity()) / Decimal(2); }

    platform::testing::HeadlessWorld world;
    PC* pc = nullptr;
    Product* beans = nullptr;
    Furniture* fridge = nullptr;
};

TEST_F(PCTest, TurningOnBootsTheOrderProgramAndLeavingPutsEverythingBack) {
    // An eighth of a second is exact in binary, so progress lands precisely on 25% and 75%, where
    // the 50-character bar falls on a half.
    world.SetStep(0.125f);
    world.Step();
    PlayerController& player = *PlayerController::Instance;
    std::vector<std::string> shown;
    pc->Interact(player);
    EXPECT_EQ(player.CurrentState, PlayerController::State::Busy);
    EXPECT_TRUE(pc->monitorCamera->enabled());
    EXPECT_FALSE(UIManager::Instance->crosshair->gameObject().activeSelf());
    for (int frame = 0; frame < 30; ++frame) {
        shown.push_back(pc->monitorText->text);
        world.Step();
    }
    auto bar = [](int filled, int dots, int percent) {
        return "Loading Order Program\nPlease wait...\n<mspace=0.1>[" + std::string(filled, '|') + std::string(dots, '.') +
               "]</mspace>\n" + std::to_string(percent) + "%";
    };
    // The two halves round in different directions, 12.5 down and 37.5 up, because ties go to the
    // even number. Rounding halves up would give 13 here.
    EXPECT_NE(std::ranges::find(shown, bar(12, 38, 25)), shown.end()) << "12.5 bars go to 12";
    EXPECT_NE(std::ranges::find(shown, bar(38, 12, 75)), shown.end()) << "37.5 bars go to 38";
    EXPECT_EQ(shown.back(), bar(50, 0, 100));
    PCMonitor& monitor = *UIManager::Instance->PCMonitor();
    EXPECT_TRUE(monitor.gameObject().activeSelf());
    EXPECT_EQ(pc->UIObj.get(), &monitor.gameObject());

    pc->LeaveCounter();
    EXPECT_EQ(player.CurrentState, PlayerController::State::Free);
    EXPECT_FALSE(pc->monitorCamera->enabled());
    EXPECT_EQ(pc->monitorText->text, "<size=0.5>Standby...");
    EXPECT_TRUE(UIManager::Instance->crosshair->gameObject().activeSelf());
    EXPECT_FALSE(monitor.gameObject().activeSelf());
    pc->LeaveCounter();
    EXPECT_EQ(player.CurrentState, PlayerController::State::Free) << "leaving twice is harmless";
}

TEST_F(PCTest, CheckoutChargesTheOrderPriceAndQueuesUnitsInCartOrder) {
    beans->priceInCents = 100;
    const Decimal price = Pack(*beans) * Decimal(2) + fridge->Price();
    // The second request for beans joins the first line instead of adding a third, so checkout
    // queues both bean units ahead of the fridge although the fridge was requested between them.
    pc->AddToCart(*beans, 1);
    pc->AddToCart(*fridge, 1);
    pc->AddToCart(*beans, 1);
    ASSERT_EQ(pc->cart().size(), 2u);

    // One cent short is refused as a whole: the cart stays filled and nothing is queued, so the
    // next checkout can use the same cart.
    Data().SetPlayerMoney(price - Money("0.01"));
    pc->Checkout();
    EXPECT_EQ(Line(), std::string(kRed) + "You don't have enough money!");
    EXPECT_EQ(pc->cart().size(), 2u);
    EXPECT_TRUE(pc->PurchaseOrders().empty());

    Data().SetPlayerMoney(price);
    pc->Checkout();
    EXPECT_EQ(Line(), std::string(kWhite) + "Checkout successful!");
    EXPECT_EQ(Data().PlayerMoney(), Decimal(0)) << "money equal to the price is enough";
    EXPECT_TRUE(pc->cart().empty());
    EXPECT_EQ(pc->PurchaseOrders(), (std::vector<IPurchasable*>{beans, beans, fridge}));
    EXPECT_EQ(pc->Rows().size(), 3u);

    pc->Checkout();
    EXPECT_EQ(Line(), std::string(kRed) + "Cart is empty. Add products or furnitures first.");
}

TEST_F(PCTest, ThePackPriceIsHalfTheBoxesPiecesWithoutRounding) {
    // An odd piece count leaves a fraction of a cent: three packs of 13 would cost 1.25 × 39 / 2 =
    // 24.375, and exactly that must leave the player's money.
    beans->priceInCents = 125;
    const int pieces = beans->GetBoxQuantity();
    ASSERT_GT(pieces, 0);
    Data().SetPlayerMoney(Money("1000"));
    pc->AddToCart(*beans, 3);
    pc->Checkout();
    EXPECT_EQ(Money("1000") - Data().PlayerMoney(), Money("1.25") * Decimal(pieces * 3) / Decimal(2));
}

TEST_F(PCTest, OrdersArriveOneAfterAnotherAtTheDeliveryPoint) {
    Data().SetPlayerMoney(Money("100000"));
    pc->AddToCart(*beans, 1);
    pc->Checkout();
    // The first second is taken off within the checkout itself, so a ten-second wait reads nine
    // before any time has passed.
    EXPECT_EQ(HudTimer(), "Next Delivery:\n00:09");
    EXPECT_EQ(pc->Rows().front()->GetComponent<DeliveryObj>()->DeliveryTimer->text, "00:09");
    EXPECT_EQ(pc->Rows().front()->transform().parent(), &platform::testing::FindPath(world.world(), "HUD/Deliveries/Rows")->transform());
    pc->AddToCart(*fridge, 1);
    pc->Checkout();
    EXPECT_EQ(pc->Rows().size(), 2u) << "rows rebuilt for the second checkout";

    // Half a second before the delivery the HUD timer is already hidden. The next 0.6 s bring the
    // clock to 10.1 s, just past the ten-second wait.
    world.StepSeconds(9.5);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(HudTimerShown());
    world.StepSeconds(0.6);
    ASSERT_EQ(Boxes().size(), 1u);
    Box& box = *Boxes().front();
    EXPECT_EQ(box.gameObject().name(), beans->Box()->gameObject().name());
    EXPECT_EQ(box.Product, beans);
    EXPECT_EQ(box.Quantity(), beans->GetBoxQuantity());
    EXPECT_EQ(box.transform().position().x, Store().DeliveryPoint()->position().x);
    EXPECT_EQ(box.transform().position().z, Store().DeliveryPoint()->position().z);
    EXPECT_EQ(Store().TotalProducts, std::vector<Product*>{beans});
    EXPECT_EQ(pc->Rows().size(), 1u);
    EXPECT_EQ(pc->PurchaseOrders(), std::vector<IPurchasable*>{fridge});

    // The store already holds furniture, so the delivered piece is found as the one missing from
    // this earlier list.
    const auto before = world.world().FindObjectsOfType<Furniture>();
    // The fridge's wait starts when the beans arrive, about 0.1 s ago, so its full order time plus
    // half a second is enough.
    world.StepSeconds(fridge->OrderTime() + 0.5);
    EXPECT_TRUE(pc->PurchaseOrders().empty());
    EXPECT_TRUE(pc->Rows().empty());
    EXPECT_FALSE(pc->IsProcessing());
    const auto after = world.world().FindObjectsOfType<Furniture>();
    const auto delivered = std::ranges::find_if(after, [&](Furniture* piece) { return std::ranges::find(before, piece) == before.end(); });
    ASSERT_NE(delivered, after.end());
    EXPECT_EQ((*delivered)->FurnitureID(), fridge->FurnitureID());
    const auto* body = (*delivered)->GetComponent<platform::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic) << "a delivered piece drops under gravity";
}

TEST_F(PCTest, ASkipLandsAtTheTickAfterItIsSeenAndAZeroWaitDeliversAtOnce) {
    Data().SetPlayerMoney(Money("100000"));
    pc->AddToCart(*beans, 1);
    pc->Checkout();
    world.StepSeconds(3.5);
    // Set at 3.5 s, the skip is seen by the tick at 4 s and delivers at the tick at 5 s. Hence
    // there is no box at 4.6 s and one at 5.1 s.
    pc->SkipLoop = true;
    world.StepSeconds(1.1);
    EXPECT_TRUE(Boxes().empty());
    world.StepSeconds(0.5);
    EXPECT_EQ(Boxes().size(), 1u) << "delivered 5 s after the checkout";

    // With no wait the unit is delivered inside Checkout, so the box is there without a single
    // step and the timer never stays up.
    beans->orderTime = 0;
    pc->AddToCart(*beans, 1);
    pc->Checkout();
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_FALSE(HudTimerShown());
}

TEST_F(PCTest, TheHudSkipAndTheTutorialSwitchReachTheComputer) {
    Data().SetPlayerMoney(Money("100000"));
    pc->AddToCart(*beans, 1);
    pc->Checkout();
    world.StepSeconds(2.5);
    // Requested at 2.5 s, the skip is seen at 3 s and lands at 4 s. The check at 4.6 s is far
    // ahead of the normal ten seconds.
    UIManager::Instance->SkipDelivery_Timer(true);
    world.StepSeconds(2.1);
    EXPECT_EQ(Boxes().size(), 1u) << "a rewarded skip lands within two seconds";

    Store().CheckPc(false);
    EXPECT_FALSE(pc->enabled());
    EXPECT_FALSE(pc->GetComponent<platform::BoxCollider>()->enabled());
    Store().CheckPc(true);
    EXPECT_TRUE(pc->enabled());
    EXPECT_TRUE(pc->GetComponent<platform::BoxCollider>()->enabled());
}

TEST_F(PCTest, DuringTheTutorialTheComputerStartsOffAndReportsUseOrdersAndLeaving) {
    // The fixture loaded its scene with the tutorial marked complete, so the flag is cleared and
    // the scene loaded again, and the computer is fetched anew.
    platform::Preferences::DeleteKey(kTutorialCompletedKey);
    ASSERT_TRUE(world.LoadScene("Store"));
    world.Step(2);
    pc = PC::Instance().get();
    auto* tasks = world.Create("Tutorial")->AddComponent<testing::ReportedMilestones>();
    EXPECT_FALSE(pc->enabled()) << "off until the tutorial switches it on";

    // A direct call still runs on a disabled component, so the computer can be used here without
    // switching it on first.
    pc->Interact(*PlayerController::Instance);
    pc->Checkout();
    Data().SetPlayerMoney(Money("0"));
    pc->AddToCart(*beans, 1);
    pc->Checkout();
    // The refused checkout kept the beans in the cart, so more money is all the next attempt
    // needs.
    Data().SetPlayerMoney(Money("100000"));
    pc->Checkout();
    pc->LeaveCounter();
    // Neither an empty cart nor a refused payment orders anything: the tutorial hears of neither.
    EXPECT_EQ(tasks->reported, testing::Milestones({milestone::kComputerOpened, milestone::kOrderPlaced, milestone::kComputerLeft}));
}

TEST_F(PCTest, TheSaveHoldsWhatUndeliveredOrdersCost) {
    beans->priceInCents = 250;
    Data().SetPlayerMoney(Money("100000"));
    pc->AddToCart(*beans, 3);
    pc->Checkout();
    // The pending value is read right after the save event, while all three packs are undelivered.
    // At 12 pieces a box it would be 2.50 × 36 / 2 = 45.00.
    Data().OnSave.Raise();
    EXPECT_EQ(Data().Data().PendingOrdersValue, Money("2.50") * Decimal(beans->GetBoxQuantity() * 3) / Decimal(2));
}

TEST_F(PCTest, APassRewardArrivesAtOnceFreeAndLeavesTheQueueAlone) {
    Data().SetPlayerMoney(Money("100000"));
    pc->AddToCart(*beans, 1);
    pc->Checkout();
    const Decimal money = Data().PlayerMoney();
    world.StepSeconds(2);
    pc->GetBattelPassReward(*beans);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Data().PlayerMoney(), money);
    // The clock is now at 10.5 s and the paid order was due at 10 s. Had the reward restarted its
    // wait at 2 s, it would still be outstanding.
    world.StepSeconds(8.5);
    EXPECT_EQ(Boxes().size(), 2u) << "the order in delivery kept its time";
}

TEST_F(PCTest, UnorderableRequestsLeaveTheCartAlone) {
    // This product is given no box, so it has no pack to order; the zero and negative amounts
    // after it test the quantity instead.
    Product boxless;
    boxless.name = "Loose Goods";
    boxless.priceInCents = 500;
    pc->AddToCart(boxless, 2);
    pc->AddToCart(*beans, 0);
    pc->AddToCart(*beans, -3);
    EXPECT_TRUE(pc->cart().empty());
}

} // namespace
} // namespace Velmora::Brimstall
