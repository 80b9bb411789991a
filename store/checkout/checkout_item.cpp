/*
 * Turns a product model into something a tap on the counter can find. Initialize supplies the
 * collider, layer, product and callback; Scan only fires that callback, so the code that called
 * Initialize decides what a scan does.
 */
#include "store/checkout/checkout_item.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "store/state/game_config.h"
#include "store/state/layer_mask_extensions.h"

namespace Velmora::Brimstall {

void CheckoutItem::Awake() { _outline = GetComponent<platform::Outline>(); }

void CheckoutItem::Start() {
    if (_outline) _outline->SetEnabled(true);
}

void CheckoutItem::Initialize(Velmora::Brimstall::Product& item, std::function<void()> onScanCallback) {
    // Shelf models carry no collider; one on the counter must be found by taps and by the
    // search for free spots.
    if (!GetComponent<platform::Collider>()) {
        auto* box = gameObject().AddComponent<platform::BoxCollider>();
        // The drawn mesh may sit away from the model's origin, so the box takes the renderer's
        // center.
        if (const auto* renderer = GetComponent<platform::MeshRenderer>()) box->center = renderer->center;
    }
    const GameConfig* config = GameConfig::Instance();
    const int layer = LayerMaskExtensions::ToSingleLayer(config ? config->CheckoutItemLayer() : 0);
    // A negative layer leaves the object on the one it already has.
    if (layer >= 0) gameObject().setLayer(layer);
    product = &item;
    onScan.Subscribe(std::move(onScanCallback));
}

void CheckoutItem::Scan() {
    // Reached when Scan comes before Initialize, while product is still null.
    if (onScan.empty()) {
        platform::Debug::LogWarning("No onScan callback registered for this item.");
        return;
    }
    onScan();
}

template <class T>
void CheckoutItem::Describe(T&) {}

BRIM_REGISTER_TYPE(CheckoutItem);

} // namespace Velmora::Brimstall
