#pragma once

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "store/state/game_data.h"
#include "store/stock/product_container.h"

namespace platform {
class GameObject;
class Material;
class Outline;
class Text;
} // namespace platform

namespace Velmora::Brimstall {

class DataManager;
class ShelvingUnit;

// One shelf board: a product container with a price label that follows the product's selling
// price, and the highlights the player sees while pricing or stocking it.
class Shelf : public ProductContainer {
public:
    // The price label; may be absent.
    platform::Handle<platform::Text> infoText;
    // The product-name label; may be absent.
    platform::Handle<platform::Text> NameInfoText;
    // Shown while the player aims at the shelf holding an open box.
    platform::Handle<platform::GameObject> BoxOutline;
    // The stocking outline's look, tinted to say whether the held box's product belongs here;
    // shared by every shelf's outline.
    platform::Material* Box_Material = nullptr;
    // The price bar, outlined while the set-price button is offered.
    platform::Handle<platform::Outline> BarOutline;
    // The unit owning the shelf, set by the unit in its creation step; none on a shelf that no
    // unit owns (a decoration's).
    platform::Handle<Velmora::Brimstall::ShelvingUnit> ShelvingUnit;

    void Awake() override;
    // Listens while enabled, so that it hears the prices again after being switched off and on; the
    // first time from the start step, once every manager of the scene stands.
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Switched off while the shelf's piece is being moved.
    void ToggleInteraction(bool enabled);
    void HandlePriceChanged(int productId);
    void UpdateInfoText();
    // Takes a model that the caller then moves to `productPosition`, the slot it was given;
    // false when the shelf is full.
    bool PlaceProductModel(platform::GameObject& productModel, platform::Vector3& productPosition);
    // Gives up the top model to the caller, or none when the shelf is empty.
    platform::GameObject* TakeProductModel();

    // Saved stock of a product the catalogue lacks. The shelf shows nothing, keeps other
    // products off and saves the record unchanged, so the stock returns once the product does.
    const ShelfData& KeptStock() const { return keptStock; }
    void KeepStock(const ShelfData& saved) { keptStock = saved; }
    // What the next save writes for the shelf.
    ShelfData SavedStock() const;

    template <class T>
    static void Describe(T& type);

private:
    // Where the price subscription was made; it is left from there.
    platform::Handle<DataManager> priceSource;
    platform::EventToken priceSubscription = 0;
    ShelfData keptStock;
    bool started = false;

    void Listen();
};

} // namespace Velmora::Brimstall
