/*
 * Plays the player's part in a sale inside a headless world, by taps and HUD clicks.
 * ServeAtTheCounter waits for a customer, scans the goods, takes the cash or card and settles
 * through the matching panel. It learns the amounts from the monitor's text, as a player would,
 * and compares the store's money with them at the end. It must begin with the player already at
 * the counter, since it does not walk there.
 */
#include "store/checkout/testing/counter_service.h"

#include <gtest/gtest.h>

#include <cctype>
#include <utility>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "store/checkout/cash_register.h"
#include "store/checkout/checkout_counter.h"
#include "store/checkout/checkout_item.h"
#include "store/checkout/payment_terminal.h"
#include "store/customers/customer.h"
#include "store/customers/hand_attachments.h"
#include "store/hud/ui_manager.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall::testing {

using platform::Decimal;
using State = CheckoutCounter::State;

Decimal MonitorAmount(const std::string& monitor, const std::string& label) {
    const std::size_t at = monitor.find(label + ": $");
    if (at == std::string::npos) return Decimal(-1);
    std::string digits;
    for (std::size_t i = at + label.size() + 3; i < monitor.size(); ++i) {
        const char c = monitor[i];
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != ',') break;
        // Thousands separators are skipped, not treated as the end: "1,234.50" is read as 1234.50.
        if (c != ',') digits += c;
    }
    // With no digits after the dollar sign there is nothing to parse, and the answer is -1 as for
    // a missing label.
    const auto value = Decimal::Parse(digits);
    return value ? *value : Decimal(-1);
}

void TapOn(platform::testing::HeadlessWorld& world, const platform::GameObject& thing) {
    const platform::Vector3 at = platform::Camera::main()->WorldToScreenPoint(thing.transform().position());
    // Behind the camera x and y no longer mark where the object is seen, so no tap is sent.
    ASSERT_GT(at.z, 0) << thing.name() << " is behind the view";
    platform::testing::TapAt(world.world(), {at.x, at.y});
}

void Press(platform::testing::HeadlessWorld& world, const platform::GameObject& panel, const std::string& key) {
    platform::GameObject* button = platform::testing::FindPath(world.world(), "HUD/" + panel.name() + "/" + key);
    ASSERT_TRUE(button) << key;
    EXPECT_TRUE(platform::testing::Click(*button->GetComponent<platform::Button>())) << key << " is covered";
}

void ServeAtTheCounter(platform::testing::HeadlessWorld& world, CheckoutCounter& counter, bool byCash, Decimal& taken) {
    // A failed ASSERT below returns early and leaves this 0, as the total is stored only once the
    // counter is back in Standby.
    taken = 0;
    ASSERT_TRUE(world.StepUntil([&] { return counter.CurrentState() == State::Scanning; }, 6000))
        << "a customer came to the counter";
    Customer* customer = counter.CurrentCustomer();
    ASSERT_TRUE(customer);
    world.StepSeconds(0.3);
    // The timed interstitial may cover the counter: the player closes it and goes on scanning.
    platform::ads::AdService& ads = platform::ads::AdService::Of(world.world());
    // Counts taps, not items, since a tap may miss. The limit of 2000 at 0.05 seconds each allows
    // 100 seconds of world time. The last item is left for after the seeding.
    for (int taps = 0; counter.CheckoutItems().size() > 1; ++taps) {
        ASSERT_LT(taps, 2000) << "the items never scanned";
        if (ads.adOnScreen()) ads.CloseAd();
        TapOn(world, counter.CheckoutItems().front()->gameObject());
        world.StepSeconds(0.05);
    }
    if (ads.adOnScreen()) ads.CloseAd();
    // How the customer pays is drawn at the last scan.
    for (int seed = 1;; ++seed) {
        platform::Random::InitState(seed);
        // Cash needs a first draw below 0.6 and card one of 0.6 or more; the comparison accepts
        // whichever side was asked for. The seed is then set again because the test itself used up
        // that draw.
        if ((platform::Random::value() < 0.6f) == byCash) {
            platform::Random::InitState(seed);
            break;
        }
    }
    TapOn(world, counter.CheckoutItems().front()->gameObject());
    ASSERT_TRUE(counter.CheckoutItems().empty()) << "every item scanned by a tap";
    HandAttachments& hands = *customer->GetComponent<HandAttachments>();
    platform::GameObject* offered = byCash ? hands.Cash() : hands.Card();
    ASSERT_TRUE(world.StepUntil([&] { return offered->activeInHierarchy(); }, 50));
    TapOn(world, *offered);
    world.Step(2);
    ASSERT_EQ(counter.CurrentState(), byCash ? State::CashPay : State::CardPay);

    UIManager& hud = *UIManager::Instance;
    // Reads the live text at each call, so the check after the change keys sees what they did to
    // it.
    const auto monitor = [&] { return counter.monitorText->text; };
    const Decimal money = DataManager::Instance->PlayerMoney();
    const Decimal total = MonitorAmount(monitor(), "Total");
    if (byCash) {
        ASSERT_TRUE(hud.CashRegister()->IsOpen());
        const platform::GameObject& reg = hud.CashRegister()->gameObject();
        // In whole cents, so $12.30 is 1230 and is given as $10, $1, $1, $0.20 and $0.10.
        int owed = (MonitorAmount(monitor(), "Change") * Decimal(100)).ToInt32();
        const std::vector<std::pair<int, std::string>> keys{{5000, "$50"}, {2000, "$20"}, {1000, "$10"}, {500, "$5"},
                                                             {100, "$1"},   {50, "$0.50"}, {20, "$0.20"}, {10, "$0.10"},
                                                             {5, "$0.05"},  {1, "$0.01"}};
        for (const auto& [cents, key] : keys)
            for (; owed >= cents; owed -= cents) Press(world, reg, key);
        EXPECT_NE(monitor().find("<color=green>Give:"), std::string::npos) << monitor();
        Press(world, reg, "Confirm");
    } else {
        ASSERT_TRUE(hud.PaymentTerminal()->IsOpen());
        const platform::GameObject& terminal = hud.PaymentTerminal()->gameObject();
        // The total is typed as it prints: "12.50" presses Key 1, Key 2, Key ., Key 5 and Key 0.
        for (const char c : total.ToString()) Press(world, terminal, std::string("Key ") + c);
        Press(world, terminal, "Confirm");
    }
    EXPECT_EQ(DataManager::Instance->PlayerMoney(), money + total) << "the store keeps the total";
    ASSERT_TRUE(world.StepUntil([&] { return counter.CurrentState() == State::Standby; }, 200));
    taken = total;
}

} // namespace Velmora::Brimstall::testing
