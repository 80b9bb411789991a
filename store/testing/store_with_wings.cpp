/*
 * Builds the starting point for tests of the expanded store: once the scene has loaded and run two
 * frames, it sets the player's money and then asks the store manager for an expansion twice, one
 * per wing.
 */
#include "store/testing/store_with_wings.h"

#include <cstdio>

#include "platform/money/decimal.h"
#include "platform/testing/headless_world.h"
#include "store/hub/store_manager.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall::testing {

bool LoadStoreWithWings(platform::testing::HeadlessWorld& world) {
    world.UseData();
    if (!world.LoadScene("Store")) {
        std::fprintf(stderr, "the store scene did not load\n");
        return false;
    }
    world.Step(2);
    DataManager::Instance->SetPlayerMoney(platform::Decimal(100000));
    StoreManager::Instance->PurchaseExpansion();
    StoreManager::Instance->PurchaseExpansion();
    return true;
}

} // namespace Velmora::Brimstall::testing
