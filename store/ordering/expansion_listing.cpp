/*
 * Fills one expansion's row on the order screen and keeps its buy button in step with the player's
 * level and the order of purchase. Initialize writes the fixed texts, then either closes the row
 * of an owned expansion or subscribes UpdateRequirements to level-ups and expansion purchases.
 * Those events recompute the row until it becomes buyable; at that point the click handler is
 * attached and both subscriptions end. A successful purchase hides the button.
 */
#include "store/ordering/expansion_listing.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/render/sprite.h"
#include "platform/text/format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/catalog/expansion.h"
#include "store/hub/store_manager.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall {

void ExpansionListing::Initialize(Expansion& expansion_) {
    expansion = &expansion_;
    // The count moves on even when this row has no image, so later rows keep their own icon; with
    // three icons, the fourth row gets k = 3 and a warning.
    const auto k = static_cast<std::size_t>(Icon_Number++);
    if (Icon_Image) {
        if (k < Icon.size()) Icon_Image->sprite = Icon[k];
        else platform::Debug::LogWarning("No icon for expansion row " + std::to_string(k));
    }
    if (nameText) nameText->text = expansion_.Name();
    if (priceText) priceText->text = platform::Format("Price: ${0:N2}", platform::Decimal(expansion_.UnlockPrice()));
    std::string description = "• Add more room to your store";
    if (expansion_.AdditionalCustomers() > 0)
        description += platform::Format("\n• Customer capacity +{0}", expansion_.AdditionalCustomers());
    if (descriptionText) descriptionText->text = description;

    StoreManager* store = StoreManager::Instance.get();
    if (store && store->IsExpansionPurchased(expansion_)) {
        DisablePurchasing();
        return;
    }
    if (DataManager* data = DataManager::Instance.get())
        levelUpToken = data->OnLevelUp.Subscribe(*this, [this](int level) { UpdateRequirements(level); });
    if (store) purchasedToken = store->OnExpansionPurchased.Subscribe(*this, [this](int level) { UpdateRequirements(level); });
    // Draws the first state without waiting for an event. It has to follow the subscriptions: a
    // row that is buyable at once cancels them through the tokens just stored.
    UpdateRequirements(0);
}

// Reads the current level from the data manager and ignores the argument, so the same handler fits
// both events. A missing manager counts as an unmet condition.
void ExpansionListing::UpdateRequirements(int) {
    const DataManager* data = DataManager::Instance.get();
    const StoreManager* store = StoreManager::Instance.get();
    const bool levelOk = data && data->Data().CurrentLevel >= expansion->RequiredLevel();
    const bool isNext = store && store->IsCurrentExpansion(*expansion);
    const bool available = isNext && levelOk;
    std::string text = available ? "<color=green>AVAILABLE" : "<color=red>UNAVAILABLE";
    text += levelOk ? "\n<color=green>" : "\n<color=red>";
    text += platform::Format("Requires Level {0}", expansion->RequiredLevel());
    // At level 6 with level 5 required, a row that is not next reads UNAVAILABLE, a green level
    // line and a red previous-expansion line, and it stays subscribed.
    if (!isNext) {
        text += "\n<color=red>Purchase previous expansion";
        if (requirementText) requirementText->text = text;
        if (purchaseButton) purchaseButton->interactable = false;
        return;
    }
    text += "\n<color=green>Previous expansion purchased";
    if (requirementText) requirementText->text = text;
    if (purchaseButton) purchaseButton->interactable = available;
    if (!available) return;
    if (purchaseButton) {
        // Clears earlier handlers first, so one click makes one purchase call.
        purchaseButton->onClick.RemoveAllListeners();
        purchaseButton->onClick.AddListener(*this, [this] { HandlePurchase(); });
    }
    StopListening();
}

void ExpansionListing::StopListening() {
    if (DataManager* data = DataManager::Instance.get()) data->OnLevelUp.Unsubscribe(levelUpToken);
    if (StoreManager* store = StoreManager::Instance.get()) store->OnExpansionPurchased.Unsubscribe(purchasedToken);
}

void ExpansionListing::HandlePurchase() {
    StoreManager* store = StoreManager::Instance.get();
    // PurchaseExpansion takes no argument, so this row relies on having been the next one when its
    // button was enabled.
    if (store && store->PurchaseExpansion()) DisablePurchasing();
}

void ExpansionListing::DisablePurchasing() {
    if (purchaseButton) purchaseButton->gameObject().SetActive(false);
    if (requirementText) requirementText->text = "You already own this expansion.";
}

template <class T>
void ExpansionListing::Describe(T& type) {
    type.Field("nameText", &ExpansionListing::nameText)
        .Field("priceText", &ExpansionListing::priceText)
        .Field("descriptionText", &ExpansionListing::descriptionText)
        .Field("requirementText", &ExpansionListing::requirementText)
        .Field("purchaseButton", &ExpansionListing::purchaseButton)
        .Field("Icon", &ExpansionListing::Icon)
        .Field("Icon_Image", &ExpansionListing::Icon_Image);
}

BRIM_REGISTER_TYPE(ExpansionListing);

} // namespace Velmora::Brimstall
