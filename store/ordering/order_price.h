#pragma once

#include <vector>

#include "platform/money/decimal.h"

namespace Velmora::Brimstall {

class IPurchasable;

// What one ordered unit costs: a product's pack (one full box) at half its pieces' cost, a
// furniture piece at its price. Exact decimal: views round, the checkout does not.
platform::Decimal OrderPrice(const IPurchasable& unit);
platform::Decimal OrderPrice(const std::vector<const IPurchasable*>& units);

// Whether the unit can be ordered at all: a product needs a box to be delivered in.
bool IsOrderable(const IPurchasable& unit);

} // namespace Velmora::Brimstall
