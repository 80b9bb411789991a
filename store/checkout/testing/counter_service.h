#pragma once

#include <string>

#include "platform/money/decimal.h"

namespace platform {
class GameObject;
namespace testing {
class HeadlessWorld;
} // namespace testing
} // namespace platform

namespace Velmora::Brimstall {
class CheckoutCounter;
} // namespace Velmora::Brimstall

namespace Velmora::Brimstall::testing {

// The amount after the label on the counter's monitor's line that starts with it
// ("Change: $37.65"); -1 when there is none.
platform::Decimal MonitorAmount(const std::string& monitor, const std::string& label);

// Taps where the thing is drawn in the current view.
void TapOn(platform::testing::HeadlessWorld& world, const platform::GameObject& thing);

// Clicks the key of a HUD panel (the register's "$20", the terminal's "Key 7") as the player.
void Press(platform::testing::HeadlessWorld& world, const platform::GameObject& panel, const std::string& key);

// The player, working the counter, serves the next customer: taps each item laid out to scan
// it, takes the cash or card held out (the payment's draw is seeded so that it is the one
// asked for), then gives the change the monitor asks for with the register's notes and coins,
// or types the total on the terminal; `taken` is the total the store kept.
void ServeAtTheCounter(platform::testing::HeadlessWorld& world, CheckoutCounter& counter, bool byCash,
                       platform::Decimal& taken);

} // namespace Velmora::Brimstall::testing
