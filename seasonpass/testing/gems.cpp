/*
 * Builds a currency named "Gems" with the given amount, unchecked, for tests.
 */
#include "seasonpass/testing/gems.h"

namespace Orrindale::testing {

Currency Gems(int amount) {
    Currency gems;
    gems.name = "Gems";
    gems.amount = amount;
    return gems;
}

} // namespace Orrindale::testing
