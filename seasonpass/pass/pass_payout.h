#pragma once

#include <vector>

#include "seasonpass/gems/currency.h"

namespace platform {
class World;
} // namespace platform

namespace Orrindale {

// What a claimed slot pays into the store.
struct PassPayout {
    // Money, premium money or deliveries were paid: the store's save must follow at once.
    bool paidStore = false;
    // Reward objects were placed; they are saved once their start step has run.
    bool placedObjects = false;
};

// A free slot: each entry naming a product (isGameObj) delivers every catalogue product of that
// name as one box, any other entry adds its amount to the player's money as the day's revenue.
PassPayout PayFreeEntries(const std::vector<Currency>& entries);
// A paid slot: an entry with a reward object places a copy at the store's pass drop point, with
// the template's local placement; any other adds its amount to the premium money.
PassPayout PayPaidEntries(const std::vector<Currency>& entries, platform::World& world);
// The store's save, logged when it cannot be written now (the next pause or quit tries again).
void SaveStoreAfterPayout();

} // namespace Orrindale
