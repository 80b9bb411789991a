/*
 * Turns the entries of a claimed slot into money, deliveries or placed objects in the store.
 * Entries are handled in order, and one that fails is logged without stopping those after it. The
 * pay functions do not save; they return flags from which the caller learns whether to call
 * SaveStoreAfterPayout at once or to wait for placed objects to start.
 */
#include "seasonpass/pass/pass_payout.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "store/catalog/product.h"
#include "store/hub/store_manager.h"
#include "store/ordering/pc.h"
#include "store/state/data_manager.h"

namespace Orrindale {

using Velmora::Brimstall::DataManager;
using Velmora::Brimstall::PC;
using Velmora::Brimstall::Product;
using Velmora::Brimstall::StoreManager;

namespace {
// Whole dollars or premium units, never past what a decimal holds.
platform::Decimal Amount(int amount) { return platform::Decimal(amount); }

// The loop does not stop at the first match, so two catalogue products of the same name are both
// delivered. True means at least one was.
bool Deliver(const Currency& entry, DataManager& data) {
    PC* pc = PC::Instance().get();
    if (!pc) {
        platform::Debug::LogError("The pass cannot deliver " + entry.ProductName + ": the store has no ordering computer");
        return false;
    }
    bool delivered = false;
    for (Product* product : data.ProductDB()) {
        if (!product || product->Name() != entry.ProductName) continue;
        pc->GetBattelPassReward(*product);
        delivered = true;
    }
    if (!delivered) platform::Debug::LogWarning("The pass reward names the product '" + entry.ProductName + "', which the catalogue does not have");
    return delivered;
}
} // namespace

PassPayout PayFreeEntries(const std::vector<Currency>& entries) {
    PassPayout payout;
    DataManager* data = DataManager::Instance.get();
    if (!data) {
        // A slot without entries has nothing to lose, so it raises no error here.
        if (!entries.empty()) platform::Debug::LogError("The pass cannot pay its reward: there is no store data");
        return payout;
    }
    for (const Currency& entry : entries) {
        if (!entry.ProductName.empty() && entry.isGameObj) {
            // With |= the delivery runs even when an earlier entry has already set the flag, and a
            // failed one does not clear it.
            payout.paidStore |= Deliver(entry, *data);
        } else {
            data->SetPlayerMoney(data->PlayerMoney() + Amount(entry.amount));
            payout.paidStore = true;
        }
    }
    return payout;
}

PassPayout PayPaidEntries(const std::vector<Currency>& entries, platform::World& world) {
    PassPayout payout;
    for (const Currency& entry : entries) {
        // The reward object decides the kind of payout; the amount of such an entry is not paid.
        if (entry.RewardObj) {
            StoreManager* store = StoreManager::Instance.get();
            platform::Transform* point = store ? store->BettelPassPoint() : nullptr;
            if (!point) {
                platform::Debug::LogError("The pass cannot place " + entry.RewardObj->name() + ": the store has no pass drop point");
                continue;
            }
            const platform::Transform& pose = entry.RewardObj->transform();
            platform::GameObject* placed = world.Instantiate(*entry.RewardObj, point);
            // Keeps the template's name on the copy, so it can be found under the drop point by
            // that name.
            placed->setName(entry.RewardObj->name());
            placed->transform().SetLocalPosition(pose.localPosition());
            placed->transform().SetLocalRotation(pose.localRotation());
            placed->transform().SetLocalScale(pose.localScale());
            payout.placedObjects = true;
        } else if (DataManager* data = DataManager::Instance.get()) {
            data->SetPlayerPaidMoney(data->PlayerPaidMoney() + Amount(entry.amount));
            payout.paidStore = true;
        } else {
            platform::Debug::LogError("The pass cannot pay its premium reward: there is no store data");
        }
    }
    return payout;
}

void SaveStoreAfterPayout() {
    DataManager* data = DataManager::Instance.get();
    if (!data) return;
    // SaveGameData returns a reason only on failure. The payout stays in memory either way.
    if (const auto why = data->SaveGameData()) platform::Debug::LogWarning("The pass reward is paid but the store is not saved yet: " + *why);
}

} // namespace Orrindale
