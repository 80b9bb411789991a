#pragma once

#include "seasonpass/gems/currency.h"

namespace Orrindale::testing {

// An amount of the pass's "Gems": a wallet balance or a price.
Currency Gems(int amount);

} // namespace Orrindale::testing
