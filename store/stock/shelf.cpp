/*
 * Keeps a shelf's stock as a stack of models and shows quantity, capacity and price on its label.
 * A caller lays the shelf out with Initialize, then adds units with PlaceProductModel and removes
 * them with TakeProductModel, both of which refresh the label. Between Start and OnDisable the
 * shelf also listens for price changes, so the label follows the player's prices.
 */
#include "store/stock/shelf.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/outline.h"
#include "platform/text/format.h"
#include "platform/ui/text.h"
#include "store/catalog/product.h"
#include "store/hud/message_line.h"
#include "store/state/data_manager.h"
#include "store/state/game_config.h"
#include "store/state/layer_mask_extensions.h"

namespace Velmora::Brimstall {

void Shelf::Awake() {
    if (const GameConfig* config = GameConfig::Instance())
        gameObject().setLayer(LayerMaskExtensions::ToSingleLayer(config->ShelfLayer()));
}

// Before Start this does nothing, so the first enabling does not subscribe a second time; only the
// last subscription is kept and could be ended.
void Shelf::OnEnable() {
    if (started) Listen();
}

void Shelf::Start() {
    started = true;
    Listen();
}

// Remembers which manager it subscribed to, as OnDisable must unsubscribe from that one even if
// Instance has changed since. The label is refreshed in any case, because prices may have changed
// while the shelf was disabled.
void Shelf::Listen() {
    if (DataManager* data = DataManager::Instance.get()) {
        priceSource = data;
        priceSubscription = data->OnPriceChanged.Subscribe(*this, [this](int productId) { HandlePriceChanged(productId); });
    }
    UpdateInfoText();
}

void Shelf::OnDisable() {
    if (DataManager* data = priceSource.get()) data->OnPriceChanged.Unsubscribe(priceSubscription);
    priceSource = nullptr;
}

// Switches only the collider, so the shelf keeps its stock and goes on following prices.
void Shelf::ToggleInteraction(bool enabled) {
    if (platform::BoxCollider* collider = boxCollider()) collider->SetEnabled(enabled);
}

void Shelf::HandlePriceChanged(int productId) {
    if (Product && Product->ProductID() == productId) UpdateInfoText();
}

void Shelf::UpdateInfoText() {
    if (!infoText) return;
    if (!Product) {
        infoText->text = "[-/-] $--.--";
        return;
    }
    // Without a data manager there is no player's price: the cost stands in.
    const DataManager* data = DataManager::Instance.get();
    const platform::Decimal price = data ? data->GetCustomProductPrice(*Product) : Product->Price();
    // Three of 32 units at 1.5 read "[3/32] $1.50".
    infoText->text = platform::Format("[{0}/{1}] ${2:F2}", Quantity(), Capacity(), price);
    // The catalogue entry's own name, not the display name.
    if (NameInfoText) NameInfoText->text = Product->platform::Object::name();
}

// Records the model and hands back its local slot position; moving and parenting the model is left
// to the caller. When the shelf is full it returns false and the position stays zero.
bool Shelf::PlaceProductModel(platform::GameObject& productModel, platform::Vector3& productPosition) {
    productPosition = {0, 0, 0};
    platform::Debug::Log(std::to_string(Quantity()));
    platform::Debug::Log(std::to_string(Capacity()));
    if (Quantity() >= Capacity()) {
        ShowOnMessageLine("Shelf is full!");
        // A shelf without models holds its product only because the caller has just laid the
        // shelf out for it: a product that fits no slot is let go again, or customers would come
        // for it and the shelf would refuse every other product.
        if (productModels.empty() && Product) {
            Product = nullptr;
            UpdateInfoText();
        }
        return false;
    }
    productModels.emplace_back(&productModel);
    // The new model is already counted, so its slot is one below the size.
    productPosition = productPositions[productModels.size() - 1];
    UpdateInfoText();
    return true;
}

// Kept stock is saved again only while the shelf has no product; once stocked, the live numbers
// win. An empty shelf without it saves product 0 and quantity 0.
ShelfData Shelf::SavedStock() const {
    if (!Product && !keptStock.IsEmpty()) return keptStock;
    return {Product ? Product->ProductID() : 0, Quantity()};
}

// Takes the newest model, or null from an empty shelf. The last one out releases the product
// before the label is refreshed, so the shelf reads as empty and can take another product.
platform::GameObject* Shelf::TakeProductModel() {
    if (productModels.empty()) return nullptr;
    platform::GameObject* model = productModels.back().get();
    productModels.pop_back();
    if (productModels.empty()) Product = nullptr;
    UpdateInfoText();
    return model;
}

template <class T>
void Shelf::Describe(T& type) {
    type.template Base<::InteractionProperties>()
        .Field("infoText", &Shelf::infoText)
        .Field("NameInfoText", &Shelf::NameInfoText)
        .Field("BoxOutline", &Shelf::BoxOutline)
        .Field("Box_Material", &Shelf::Box_Material)
        .Field("BarOutline", &Shelf::BarOutline);
}

BRIM_REGISTER_TYPE(Shelf);

} // namespace Velmora::Brimstall
