/*
 * Exercises the checkout counter inside a loaded store scene, from customers queuing to the sale
 * being booked. The first test checks the payment arithmetic alone; the others share a fixture
 * that loads the scene, finds the counter and supplies helpers to price products, make a shopper,
 * lay out a basket and steer the payment. A typical run goes through Placing, Scanning and one of
 * the two payment states back to Standby, while the test steps the world by hand. Expectations are
 * read from the counter's state, its monitor text, the HUD message and the saved player data.
 */
#include "store/checkout/checkout_counter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/testing/headless_world.h"
#include "platform/text/format.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "store/catalog/product.h"
#include "platform/render/virtual_camera.h"
#include "store/checkout/cash_register.h"
#include "store/checkout/cashier.h"
#include "store/checkout/checkout_item.h"
#include "store/checkout/payment_terminal.h"
#include "store/customers/customer.h"
#include "store/hud/ui_manager.h"
#include "store/missions/mission_manager.h"
#include "store/player/player_controller.h"
#include "store/seams/testing/tutorial_done.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall {
namespace {

using platform::Decimal;
using platform::Vector3;
using State = CheckoutCounter::State;

// The parse result is dereferenced unchecked, so the text must be a valid number. Building amounts
// from text keeps them out of binary floating point, which lets the tests compare money with exact
// equality.
Decimal Money(const char* text) { return *Decimal::Parse(text); }

TEST(PaymentOptionsTest, TheAmountsACustomerMayHandOver) {
    struct Case {
        int cents, roundedUp, smallestExcess, higher;
    };
    // All amounts are in cents. The first two functions give 5000 for the rows below it and the
    // amount itself from there up. The third goes up to the next multiple of 500 and leaves exact
    // multiples alone: 1235 gives 1500, 4500 stays 4500. The last row is the largest 32-bit int,
    // where rounding up would overflow, so the amount must come back unchanged.
    for (const Case& c : std::vector<Case>{{1, 5000, 5000, 500},
                                           {99, 5000, 5000, 500},
                                           {1235, 5000, 5000, 1500},
                                           {4500, 5000, 5000, 4500},
                                           {4999, 5000, 5000, 5000},
                                           {5000, 5000, 5000, 5000},
                                           {5710, 5710, 5710, 6000},
                                           {12345, 12345, 12345, 12500},
                                           {2147483647, 2147483647, 2147483647, 2147483647}}) {
        // Non-fatal checks let the remaining rows run after a mismatch, and the streamed cents
        // tell which row it was.
        EXPECT_EQ(CheckoutCounter::GetRoundedUpAmount(c.cents), c.roundedUp) << c.cents;
        EXPECT_EQ(CheckoutCounter::GetSmallestExcessAmount(c.cents), c.smallestExcess) << c.cents;
        EXPECT_EQ(CheckoutCounter::GetHigherDenomination(c.cents), c.higher) << c.cents;
    }
}

// Fatal assertions can't be used in a constructor, so a failed lookup can't end the test here.
// That is why the tests using the counter begin with ASSERT_TRUE(counter).
struct CheckoutCounterTest : ::testing::Test {
    CheckoutCounterTest() {
        world.UseData();
        EXPECT_TRUE(world.LoadScene("Store"));
        world.Step(2);
        counter = platform::testing::FindAt<CheckoutCounter>(world.world(), "Counter");
    }

    DataManager& Data() { return *DataManager::Instance; }
    // Makes the shipped chain's first mission of that kind the current one.
    void OnMission(Mission::Goal goal) {
        // Takes the first match in the container's order. Assigning a fresh MissionData drops
        // earlier progress, and tests that compare progress with absolute numbers rely on it
        // starting at zero. If nothing matches, the failure is recorded but the calling test
        // carries on with the old mission.
        for (const auto& [id, mission] : MissionManager::Instance->Missions()) {
            if (mission->goalType != goal) continue;
            Data().Data().CurrentMission = MissionData(id);
            return;
        }
        ADD_FAILURE() << "the chain has no mission of that kind";
    }
    int MissionProgress() { return Data().Data().CurrentMission->Progress; }
    UIManager& Hud() { return *UIManager::Instance; }
    std::string Line() { return platform::testing::TextOf(world.world(), "HUD/Message/Text"); }
    std::string Monitor() { return counter->monitorText->text; }

    // A product of the catalogue, sold at the given price.
    Product* Priced(int id, int cents) {
        // The price is stored in cents under the product's id, not on the returned product, so 125
        // means $1.25 for that id in whatever basket it appears.
        Product* product = Data().GetProductById(id);
        Data().AddCustomProductPrice(CustomPrice{id, cents});
        return product;
    }

    // A customer standing before the counter with the basket given, doing nothing by itself.
    Customer& Shopper(std::vector<Product*> basket) {
        platform::GameObject* body = world.world().CreateObject("Shopper");
        body->transform().SetPosition(counter->transform().TransformPoint(counter->checkoutPoint));
        Customer* customer = body->AddComponent<Customer>();
        // The step lets the new component start up before its coroutines are stopped. Stopping
        // them first would leave anything begun during that step running. The basket goes in last,
        // once the customer is idle.
        world.Step(1);
        customer->StopAllCoroutines();
        customer->Inventory() = std::move(basket);
        return *customer;
    }

    // The routine runs on the customer, so this must come after Shopper, whose StopAllCoroutines
    // would end it. A failed assertion here returns only from this helper; the test itself goes
    // on.
    void LayOut(Customer& customer) {
        customer.StartCoroutine(counter->PlaceProducts(customer));
        ASSERT_TRUE(world.StepUntil([this] { return counter->CurrentState() == State::Scanning; }, 300));
    }

    // Scans what lies on the counter and lets the customer hand the payment over with a tap.
    State ScanAndHandOver() {
        while (!counter->CheckoutItems().empty()) counter->CheckoutItems().front()->Scan();
        platform::Camera* camera = platform::Camera::main();
        // The tap needs something to hit, so a prop with a collider is put two units straight
        // ahead of the camera, and its position is then projected back to the screen point to
        // press.
        platform::GameObject* prop = world.world().CreateObject("Card");
        prop->setLayer(10);
        prop->AddComponent<platform::BoxCollider>();
        prop->transform().SetPosition(camera->transform().position() + camera->transform().forward() * 2.0f);
        world.Step(1);
        const platform::Vector3 centre = camera->WorldToScreenPoint(prop->transform().position());
        // Press and release fall in separate steps so that the input is seen as down in one frame
        // and up in a later one. The further steps give the payment time to begin before the state
        // is read.
        world.input().SetPointer({centre.x, centre.y}, true);
        world.Step(1);
        world.input().SetPointer({centre.x, centre.y}, false);
        world.Step(3);
        // Removed so that it can't catch a later tap.
        world.world().Destroy(prop);
        return counter->CurrentState();
    }

    // Seeds the payment draw so that the customer pays as asked.
    void PayBy(bool cash) {
        // Tries seeds until the first draw falls on the wanted side of 0.6: 0.3 would mean cash,
        // 0.7 card. The trial uses up that draw, so the seed is set again before returning. Call
        // this right before ScanAndHandOver, since any random draw in between would take the value
        // meant for the payment choice. The 0.6 has to agree with the counter's own threshold.
        for (int seed = 1;; ++seed) {
            platform::Random::InitState(seed);
            if ((platform::Random::value() < 0.6f) == cash) {
                platform::Random::InitState(seed);
                return;
            }
        }
    }

    // Declared first, so it is built before the other members and destroyed after them. The
    // tutorial helper below is also in place before the constructor body loads the scene.
    platform::testing::HeadlessWorld world;
    ::Velmora::Brimstall::testing::TutorialDone tutorialDone;
    // Not owned; it points at a component inside the world above.
    CheckoutCounter* counter = nullptr;
};

TEST_F(CheckoutCounterTest, PlacesInLineRunFromTheCheckoutPointAndFaceUpTheLine) {
    ASSERT_TRUE(counter);
    const Vector3 head = counter->transform().TransformPoint(counter->checkoutPoint);
    Vector3 look;
    const Vector3 first = counter->GetQueuePosition(0, look);
    EXPECT_NEAR(glm::distance(first, head), 0, 1e-5f);
    // The head of the line is the special case: it looks at the cashier's figure, while later
    // places look against the lining direction.
    const Vector3 toCashier = glm::normalize(counter->cashier->transform().position() - head);
    EXPECT_NEAR(glm::distance(look, toCashier), 0, 1e-5f);

    const Vector3 fourth = counter->GetQueuePosition(3, look);
    // Places are half a unit apart for a direction of length 1, so place 3 is 3 * 0.5 = 1.5 units
    // along.
    EXPECT_NEAR(glm::distance(fourth, head + Vector3(-1.5f, 0, 0)), 0, 1e-5f);
    EXPECT_EQ(look, Vector3(1, 0, 0));

    // Doubling the direction's length doubles the spacing: place 1 now stands 1 * 0.5 * 2 = 1 unit
    // from the head.
    counter->liningDirection = {-2, 0, 0};
    EXPECT_NEAR(glm::distance(counter->GetQueuePosition(1, look), head + Vector3(-1, 0, 0)), 0, 1e-5f);
}

TEST_F(CheckoutCounterTest, TheBasketIsLaidOutAndScannedOnceEachWithExperienceAndMissionProgress) {
    ASSERT_TRUE(counter);
    EXPECT_EQ(Monitor(), "\nStandby...");
    Product* butter = Priced(1, 125);
    Product* beans = Priced(2, 310);
    OnMission(Mission::Goal::Revenue);
    Customer& customer = Shopper({butter, beans, butter});
    customer.StartCoroutine(counter->PlaceProducts(customer));
    world.Step(1);
    EXPECT_EQ(counter->CurrentState(), State::Placing);
    EXPECT_EQ(Monitor(), "\nWaiting...");
    ASSERT_TRUE(world.StepUntil([this] { return counter->CurrentState() == State::Scanning; }, 300));
    ASSERT_EQ(counter->CheckoutItems().size(), 3u);
    EXPECT_EQ(Monitor(), "Scanning...\n<color=#00a4ff>Total: $0.00</color>");

    const int experience = Data().Data().CurrentExperience;
    // The pointer is kept because the first scan takes the item off the list at once while the
    // object lives on a little longer. The repeated scan therefore reaches the same item and must
    // count for nothing, and index 0 afterwards is the beans.
    CheckoutItem* first = counter->CheckoutItems()[0].get();
    first->Scan();
    first->Scan();
    counter->CheckoutItems()[0]->Scan();
    // 1.25 + 3.10 = 4.35; counting the butter twice would show 5.60.
    EXPECT_EQ(Monitor(), "Scanning...\n<color=#00a4ff>Total: $4.35</color>");
    EXPECT_EQ(Data().Data().CurrentExperience, experience + 2);
    EXPECT_EQ(MissionProgress(), 435) << "the cents of each item scanned once";
    EXPECT_EQ(counter->TotalPrice(), Money("4.35"));
    // Scanned items leave the world a moment after they leave the list, so time has to pass before
    // only the unscanned butter is found.
    world.StepSeconds(0.4);
    EXPECT_EQ(world.world().FindObjectsOfType<CheckoutItem>().size(), 1u);
}

TEST_F(CheckoutCounterTest, AHiredCashierScansAndBooksTheTotalWithoutExperienceOrCheckoutProgress) {
    ASSERT_TRUE(counter);
    counter->SetHasCashier(true);
    EXPECT_TRUE(counter->cashier->gameObject().activeSelf());
    OnMission(Mission::Goal::Checkout);
    Customer& customer = Shopper({Priced(1, 125), Priced(2, 310)});
    LayOut(customer);
    const Decimal money = Data().PlayerMoney();
    const int experience = Data().Data().CurrentExperience;
    // Slightly more than one scan interval, so exactly one item is gone; the next second takes the
    // other.
    world.StepSeconds(1.05);
    EXPECT_EQ(counter->CheckoutItems().size(), 1u);
    world.StepSeconds(1.0);
    EXPECT_TRUE(counter->CheckoutItems().empty());
    ASSERT_TRUE(world.StepUntil([this] { return counter->CurrentState() == State::Standby; }, 400));
    EXPECT_EQ(Data().PlayerMoney(), money + Money("4.35"));
    // Unlike the player's own scans, the cashier's earn no experience, and the finished sale
    // doesn't advance a Checkout mission.
    EXPECT_EQ(Data().Data().CurrentExperience, experience);
    EXPECT_EQ(MissionProgress(), 0);
    EXPECT_TRUE(customer.Inventory().empty());
    EXPECT_FALSE(counter->CurrentCustomer());
    EXPECT_EQ(counter->TotalPrice(), Decimal(0));

    PlayerController& player = *PlayerController::Instance;
    // With a cashier hired, the counter turns the player away with a message and leaves the
    // player's state at Free.
    counter->Interact(player);
    EXPECT_EQ(Line(), "<color=#FFFFFFFF>A cashier is already working here.");
    EXPECT_EQ(player.CurrentState, PlayerController::State::Free);
    counter->SetHasCashier(false);
    EXPECT_FALSE(counter->cashier->gameObject().activeSelf());
}

TEST_F(CheckoutCounterTest, ACashierHiredWhileScanningTakesOverTheRestAndTheTotalIsBookedOnce) {
    ASSERT_TRUE(counter);
    OnMission(Mission::Goal::Revenue);
    Customer& customer = Shopper({Priced(1, 125), Priced(2, 310), Priced(1, 125)});
    LayOut(customer);
    const Decimal money = Data().PlayerMoney();
    counter->CheckoutItems().front()->Scan();
    counter->SetHasCashier(true);
    // Hiring twice must not start a second scanning routine. Two of them would clear both
    // remaining items in the wait below, leaving no front item for the player to scan.
    counter->SetHasCashier(true);
    world.StepSeconds(1.05);
    // The player scans the last one while the cashier is between items.
    counter->CheckoutItems().front()->Scan();
    ASSERT_TRUE(world.StepUntil([this] { return counter->CurrentState() == State::Standby; }, 400));
    // Extra time after Standby would bring out a late second booking by a routine still running.
    world.StepSeconds(3);
    // Two butters at 1.25 and one beans at 3.10 make 5.60, whoever scanned them.
    EXPECT_EQ(Data().PlayerMoney(), money + Money("2.50") + Money("3.10"));
    EXPECT_EQ(MissionProgress(), 560) << "the cashier's scans count as the player's";
}

TEST_F(CheckoutCounterTest, WorkingTheCounterTakesTheViewAndReturningGivesItBack) {
    ASSERT_TRUE(counter);
    PlayerController& player = *PlayerController::Instance;
    counter->Interact(player);
    EXPECT_EQ(player.CurrentState, PlayerController::State::Working);
    EXPECT_TRUE(counter->ReturnButton->activeSelf());
    EXPECT_FALSE(Hud().joystick->activeSelf());
    EXPECT_TRUE(counter->cashierCamera->gameObject().activeSelf());
    // Clicking the scene's own button, instead of calling ActivateReturnButton, also tests that
    // the two are wired together.
    platform::testing::Click(*counter->ReturnButton->GetComponent<platform::Button>());
    EXPECT_EQ(player.CurrentState, PlayerController::State::Free);
    EXPECT_FALSE(counter->ReturnButton->activeSelf());
    EXPECT_TRUE(Hud().joystick->activeSelf());
    EXPECT_FALSE(counter->cashierCamera->gameObject().activeSelf());
    EXPECT_FALSE(counter->WorkingPlayer());
}

TEST_F(CheckoutCounterTest, CashIsServedWithChangeThatMustCoverWhatIsOwed) {
    ASSERT_TRUE(counter);
    counter->Interact(*PlayerController::Instance);
    OnMission(Mission::Goal::Checkout);
    Customer& customer = Shopper({Priced(1, 1235)});
    LayOut(customer);
    PayBy(true);
    ASSERT_EQ(ScanAndHandOver(), State::CashPay);
    CashRegister& reg = *Hud().CashRegister();
    ASSERT_TRUE(reg.IsOpen());
    EXPECT_FALSE(counter->ReturnButton->activeSelf());
    const Decimal handed = counter->CustomerMoney();
    const Decimal owed = handed - Money("12.35");
    // For 12.35 the customer may pay exactly, round up to 50 or go to the next multiple of five,
    // 15. The change owed is then 0, 37.65 or 2.65, and the rest of the test has to work for all
    // three.
    EXPECT_TRUE(handed == Money("12.35") || handed == Money("50") || handed == Money("15")) << handed.ToString();

    // 7 is not one of the denominations, so the draw must be ignored.
    reg.Draw(7);
    EXPECT_EQ(counter->GivenChange(), 0);
    const Decimal money = Data().PlayerMoney();
    const int owedCents = (owed * Decimal(100)).ToInt32();
    // Skipped when the customer paid exactly, because one dollar would then no longer be too
    // little change.
    if (owedCents >= 100) {
        reg.Draw(100);
        EXPECT_EQ(counter->MoneyRenderers().size(), 1u);
        EXPECT_EQ(counter->MoneyRenderers()[0]->gameObject().name(), "Money_100");
        EXPECT_NE(Monitor().find("<color=red>Give: $1.00"), std::string::npos);
        reg.OnConfirm();
        EXPECT_EQ(Line(), "<color=#FF0000FF>Insufficient change. Please provide the correct amount.");
        reg.OnClear();
        EXPECT_EQ(counter->GivenChange(), 0);
        EXPECT_TRUE(counter->MoneyRenderers().empty());
    }
    // Works from the largest unit down without overshooting; the 1-cent unit guarantees an exact
    // finish. For 265 cents it draws 100, 100, 50, 10 and 5. The inner loop ends only because Draw
    // updates GivenChange immediately.
    for (int unit : CheckoutCounter::denominations)
        while (counter->GivenChange() + unit <= owedCents) reg.Draw(unit);
    EXPECT_NE(Monitor().find(platform::Format("<color=green>Give: ${0:N2}", owed)), std::string::npos);
    reg.OnConfirm();
    // The second confirm arrives before the payment has wound up and must not book again. What
    // gets booked is the price, 12.35, not the cash handed over.
    reg.OnConfirm();
    EXPECT_EQ(Data().PlayerMoney(), money + Money("12.35"));
    EXPECT_TRUE(counter->ReturnButton->activeSelf());
    EXPECT_EQ(MissionProgress(), 1) << "once, and only when the change covered what was owed";
    ASSERT_TRUE(world.StepUntil([this] { return counter->CurrentState() == State::Standby; }, 100));
    EXPECT_FALSE(reg.IsOpen());
    EXPECT_TRUE(customer.Inventory().empty());
    EXPECT_EQ(Monitor(), "\nStandby...");
}

TEST_F(CheckoutCounterTest, ACardPaymentTakesOnlyTheExactTotalTypedOnTheTerminal) {
    ASSERT_TRUE(counter);
    counter->Interact(*PlayerController::Instance);
    Customer& customer = Shopper({Priced(1, 1250)});
    LayOut(customer);
    PayBy(false);
    ASSERT_EQ(ScanAndHandOver(), State::CardPay);
    EXPECT_EQ(Monitor(),
              "Card Payment\n<color=#00a4ff>Total: $12.50</color>\nInput total amount\n in the payment\n terminal.");
    PaymentTerminal& terminal = *Hud().PaymentTerminal();
    ASSERT_TRUE(terminal.IsOpen());
    const Decimal money = Data().PlayerMoney();

    terminal.ConfirmAmount();
    EXPECT_EQ(Line(), "<color=#FF0000FF>Invalid amount. Please enter a valid amount.");
    // The second point is refused, so the entry reads .5 and not ..5.
    for (const char* key : {".", ".", "5"}) terminal.Append(key);
    EXPECT_EQ(terminal.displayText->text, "$ .5");
    // Two more deletions than there are characters, to show that deleting from an empty entry does
    // nothing.
    for (int i = 0; i < 4; ++i) terminal.Append("back");
    EXPECT_EQ(terminal.EnteredAmount(), "");
    // An absurdly long number must be turned down without touching the balance, and an equal
    // number of deletions then empties the entry again.
    for (int i = 0; i < 40; ++i) terminal.Append("9");
    terminal.ConfirmAmount();
    EXPECT_EQ(Data().PlayerMoney(), money);
    for (int i = 0; i < 40; ++i) terminal.Append("back");

    // One cent over the total is refused too. Deleting the last digit leaves 12.5, which is
    // accepted because amounts are compared by value and not by their text.
    for (const char* key : {"1", "2", ".", "5", "1"}) terminal.Append(key);
    terminal.ConfirmAmount();
    EXPECT_EQ(Line(), "<color=#FF0000FF>Invalid amount. Please enter a valid amount.");
    EXPECT_EQ(Data().PlayerMoney(), money);
    terminal.Append("back");
    EXPECT_EQ(terminal.displayText->text, "$ 12.5");
    terminal.ConfirmAmount();
    terminal.ConfirmAmount();
    EXPECT_EQ(Data().PlayerMoney(), money + Money("12.50"));
    ASSERT_TRUE(world.StepUntil([this] { return counter->CurrentState() == State::Standby; }, 100));
    EXPECT_FALSE(terminal.IsOpen());
    // Once closed, the terminal ignores keys and keeps its last entry.
    terminal.Append("1");
    EXPECT_EQ(terminal.EnteredAmount(), "12.5");
}

TEST_F(CheckoutCounterTest, ThePlayerAtTheCounterScansWhatATapHitsButNotWhileItIsPlacing) {
    ASSERT_TRUE(counter);
    PlayerController& player = *PlayerController::Instance;
    player.lastInteractable = counter;
    counter->Interact(player);
    Customer& customer = Shopper({Priced(1, 125), Priced(2, 310)});
    customer.StartCoroutine(counter->PlaceProducts(customer));
    // Stops as soon as the first of two items is out, so the tap below comes while the counter is
    // still placing.
    ASSERT_TRUE(world.StepUntil([this] { return !counter->CheckoutItems().empty(); }, 300));
    const auto tap = [this](CheckoutItem& item) {
        // The item's position is projected through whichever camera is main at that moment, so the
        // tap is only right once the player has taken the counter's view.
        const Vector3 at = platform::Camera::main()->WorldToScreenPoint(item.transform().position());
        world.input().SetPointer({at.x, at.y}, true);
        world.Step(1);
        world.input().SetPointer({at.x, at.y}, false);
        world.Step(1);
    };
    tap(*counter->CheckoutItems().front());
    EXPECT_EQ(counter->CurrentState(), State::Placing);
    EXPECT_EQ(counter->TotalPrice(), Decimal(0));

    ASSERT_TRUE(world.StepUntil([this] { return counter->CurrentState() == State::Scanning; }, 300));
    world.StepSeconds(0.2);
    tap(*counter->CheckoutItems().front());
    EXPECT_EQ(counter->CheckoutItems().size(), 1u);
    // 1.25 is the price of the basket's first product, so the tap scanned the item it was aimed
    // at.
    EXPECT_EQ(counter->TotalPrice(), Money("1.25"));
}

TEST_F(CheckoutCounterTest, AnItemWithoutACallbackOnlyWarnsWhenScanned) {
    // Created outside any counter, so nothing has registered a scan callback on it; Scan must log
    // a warning instead of calling an empty one.
    CheckoutItem* loose = world.world().CreateObject("Loose")->AddComponent<CheckoutItem>();
    loose->Scan();
    EXPECT_TRUE(world.log().Contains("No onScan callback registered for this item."));
}

} // namespace
} // namespace Velmora::Brimstall
