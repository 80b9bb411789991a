#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/data/data_library.h"
#include "platform/money/decimal.h"
#include "platform/render/camera.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "store/checkout/cash_register.h"
#include "store/checkout/checkout_counter.h"
#include "store/checkout/checkout_item.h"
#include "store/checkout/payment_terminal.h"
#include "store/customers/customer.h"
#include "store/customers/hand_attachments.h"
#include "store/customers/summary_screen.h"
#include "store/day/time_manager.h"
#include "store/furniture/shelving_unit.h"
#include "store/hub/store_manager.h"
#include "store/hud/ui_manager.h"
#include "store/player/player_controller.h"
#include "store/state/data_manager.h"
#include "store/stock/shelf.h"

namespace Velmora::Brimstall {
namespace {

using State = CheckoutCounter::State;
using platform::Decimal;

// The amount after the label on the monitor's line that starts with it ("Change: $37.65").
Decimal MonitorAmount(const std::string& monitor, const std::string& label) {
    const std::size_t at = monitor.find(label + ": $");
    if (at == std::string::npos) return Decimal(-1);
    std::size_t end = at + label.size() + 3;
    std::string digits;
    for (; end < monitor.size() && (std::isdigit(static_cast<unsigned char>(monitor[end])) || monitor[end] == '.' || monitor[end] == ','); ++end)
        if (monitor[end] != ',') digits += monitor[end];
    const auto value = Decimal::Parse(digits);
    return value ? *value : Decimal(-1);
}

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
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (i < 2) units[i]->Shelves()[0]->RestoreProducts(*DataManager::Instance->GetProductById(static_cast<int>(i) + 1), 8);
            else Hub().UnregisterShelvingUnit(*units[i]);
        }
    }
    StoreManager& Hub() { return *StoreManager::Instance; }
    UIManager& Hud() { return *UIManager::Instance; }
    std::string Monitor() { return counter->monitorText->text; }
    bool SummaryShown() { return Hud().summaryScreen->mainPanel->gameObject().activeInHierarchy(); }

    Customer& Spawn(int street) {
        const platform::GameObject* shopper = platform::DataLibrary::Of(world.world())->Template("Customers/Shopper_Blue");
        const platform::GameObject& point = *Hub().spawnPoints[street];
        platform::GameObject* spawned =
            world.world().Instantiate(*shopper, point.transform().position(), point.transform().rotation());
        Customer* customer = spawned->GetComponent<Customer>();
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

    // Taps where the thing is drawn from the counter's view.
    void TapOn(const platform::GameObject& thing) {
        const platform::Vector3 at = platform::Camera::main()->WorldToScreenPoint(thing.transform().position());
        ASSERT_GT(at.z, 0) << thing.name() << " is behind the view";
        platform::testing::TapAt(world.world(), {at.x, at.y});
    }

    void Press(platform::GameObject& panel, const std::string& key) {
        platform::GameObject* button = platform::testing::FindPath(world.world(), "HUD/" + panel.name() + "/" + key);
        ASSERT_TRUE(button) << key;
        EXPECT_TRUE(platform::testing::Click(*button->GetComponent<platform::Button>())) << key << " is covered";
    }

    // Serves the customer at the counter: scans what it laid out by tapping each item, takes the
    // cash or card it holds out, then gives the change the monitor asks for or types the total
    // it shows on the terminal.
    void Serve(bool byCash) {
        ASSERT_TRUE(world.StepUntil([&] { return counter->CurrentState() == State::Scanning; }, 3000));
        Customer* customer = counter->CurrentCustomer();
        ASSERT_TRUE(customer);
        world.StepSeconds(0.3);
        while (counter->CheckoutItems().size() > 1) {
            TapOn(counter->CheckoutItems().front()->gameObject());
            world.StepSeconds(0.05);
        }
        // The payment's draw comes with the last scan.
        for (int seed = 1;; ++seed) {
            platform::Random::InitState(seed);
            if ((platform::Random::value() < 0.6f) == byCash) {
                platform::Random::InitState(seed);
                break;
            }
        }
        TapOn(counter->CheckoutItems().front()->gameObject());
        ASSERT_TRUE(counter->CheckoutItems().empty()) << "every item scanned by a tap";
        HandAttachments& hands = *customer->GetComponent<HandAttachments>();
        platform::GameObject* offered = byCash ? hands.Cash() : hands.Card();
        ASSERT_TRUE(world.StepUntil([&] { return offered->activeInHierarchy(); }, 50));
        TapOn(*offered);
        world.Step(2);
        ASSERT_EQ(counter->CurrentState(), byCash ? State::CashPay : State::CardPay);

        const Decimal money = DataManager::Instance->PlayerMoney();
        const Decimal total = MonitorAmount(Monitor(), "Total");
        if (byCash) {
            platform::GameObject& reg = Hud().CashRegister()->gameObject();
            ASSERT_TRUE(Hud().CashRegister()->IsOpen());
            int owed = (MonitorAmount(Monitor(), "Change") * Decimal(100)).ToInt32();
            const std::vector<std::pair<int, std::string>> keys{{5000, "$50"}, {2000, "$20"}, {1000, "$10"}, {500, "$5"},
                                                                 {100, "$1"},   {50, "$0.50"}, {20, "$0.20"}, {10, "$0.10"},
                                                                 {5, "$0.05"},  {1, "$0.01"}};
            for (const auto& [cents, key] : keys)
                for (; owed >= cents; owed -= cents) Press(reg, key);
            EXPECT_NE(Monitor().find("<color=green>Give:"), std::string::npos) << Monitor();
            Press(reg, "Confirm");
        } else {
            platform::GameObject& terminal = Hud().PaymentTerminal()->gameObject();
            ASSERT_TRUE(Hud().PaymentTerminal()->IsOpen());
            for (const char c : total.ToString()) Press(terminal, c == '.' ? "Key ." : std::string("Key ") + c);
            Press(terminal, "Confirm");
        }
        EXPECT_EQ(DataManager::Instance->PlayerMoney(), money + total) << "the store keeps the total";
        ASSERT_TRUE(world.StepUntil([&] { return counter->CurrentState() == State::Standby; }, 100));
    }

    platform::testing::HeadlessWorld world;
    CheckoutCounter* counter = nullptr;
};

TEST_F(ClosingTimeTest, CustomersQueuingAtClosingTimeAreServedOneByOneBeforeTheSummary) {
    Spawn(0);
    Spawn(1);
    ASSERT_TRUE(world.StepUntil([&] { return Hub().liningCustomers.size() == 2; }, 12000)) << "both queue with products";
    TimeManager::Instance->SetTime(22, 0);
    world.Step(2);
    ASSERT_TRUE(Hub().isTodayEnded);
    EXPECT_EQ(Hub().customers.size(), 2u) << "queuing customers are not sent away";

    WorkTheCounter();
    Serve(true);
    EXPECT_FALSE(SummaryShown()) << "one customer is still waiting";
    Serve(false);
    ASSERT_TRUE(world.StepUntil([&] { return SummaryShown(); }, 200)) << "the summary follows the last payment";
    EXPECT_TRUE(Hub().customers.empty());
}

} // namespace
} // namespace Velmora::Brimstall
