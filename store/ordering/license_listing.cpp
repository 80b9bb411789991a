/*
 * Fills one licence's row and makes it buyable once the player's level is high enough. Initialize
 * shows the name, price and product pictures, then closes the row if the licence is already owned.
 * Otherwise UpdatePurchaseAvailability runs at once and again on level-ups until the required
 * level is reached, when it attaches the click handler and unsubscribes. A successful purchase
 * ends in the same closed state as an owned licence.
 */
#include "store/ordering/license_listing.h"

#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "platform/text/format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/catalog/license.h"
#include "store/catalog/product.h"
#include "store/furniture/furniture.h"
#include "store/hub/store_manager.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall {

void LicenseListing::Initialize(License& license_) {
    license = &license_;
    if (nameText) nameText->text = license_.Name();
    if (priceText) priceText->text = platform::Format("Price: ${0:N2}", platform::Decimal(license_.Price()));
    std::size_t slot = 0;
    for (const Product* product : license_.Products()) {
        if (slot >= ProductsImages.size()) break;
        // The slot moves on even for a null product, so later pictures keep their places; with
        // four images, a fifth product is not shown.
        if (platform::Image* image = ProductsImages[slot++].get(); image && product) {
            image->gameObject().SetActive(true);
            image->sprite = product->Icon();
        }
    }
    if (const Product* shown = license_.temoFernitureIcon(); shown && shown->Icon() && FernitureImage)
        FernitureImage->sprite = shown->Icon();

    if (license_.IsOwnedByDefault() || license_.CheckPurchased()) {
        DisablePurchasing();
        return;
    }
    DataManager* data = DataManager::Instance.get();
    if (!data) return;
    // Subscribes before the first check, because that check unsubscribes with this token when the
    // level already suffices.
    levelUpToken = data->OnLevelUp.Subscribe(*this, [this](int level) { UpdatePurchaseAvailability(level); });
    UpdatePurchaseAvailability(data->Data().CurrentLevel);
}

void LicenseListing::UpdatePurchaseAvailability(int level) {
    // Owned licences return from Initialize before this point, so the pieces touched here belong
    // to a licence that was not owned when the row was filled.
    for (const auto& piece : license->furniture()) {
        if (piece) piece->licence_purchased = false;
    }
    // With level 5 required, level 4 leaves the button locked and the subscription alive; level 5
    // passes.
    if (level < license->Level()) {
        if (requirementText)
            requirementText->text = platform::Format("<color=red>UNAVAILABLE\nRequires Level {0}", license->Level());
        if (purchaseButton) purchaseButton->interactable = false;
        return;
    }
    if (requirementText) requirementText->text = platform::Format("<color=green>AVAILABLE\nRequires Level {0}", license->Level());
    if (purchaseButton) {
        purchaseButton->interactable = true;
        purchaseButton->onClick.RemoveAllListeners();
        purchaseButton->onClick.AddListener(*this, [this] { HandlePurchase(*license); });
    }
    if (DataManager* data = DataManager::Instance.get()) data->OnLevelUp.Unsubscribe(levelUpToken);
}

void LicenseListing::HandlePurchase(License& bought) {
    StoreManager* store = StoreManager::Instance.get();
    if (store && store->PurchaseLicense(bought)) DisablePurchasing();
}

void LicenseListing::DisablePurchasing() {
    if (purchaseButton) purchaseButton->gameObject().SetActive(false);
    if (priceText) priceText->gameObject().SetActive(false);
    if (requirementText) requirementText->text = "You already own this license.";
}

template <class T>
void LicenseListing::Describe(T& type) {
    type.Field("nameText", &LicenseListing::nameText)
        .Field("priceText", &LicenseListing::priceText)
        .Field("ProductsImages", &LicenseListing::ProductsImages)
        .Field("requirementText", &LicenseListing::requirementText)
        .Field("purchaseButton", &LicenseListing::purchaseButton)
        .Field("FernitureImage", &LicenseListing::FernitureImage);
}

BRIM_REGISTER_TYPE(LicenseListing);

} // namespace Velmora::Brimstall
