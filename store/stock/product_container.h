#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/math/math.h"
#include "store/player/interaction_properties.h"

namespace platform {
class BoxCollider;
class GameObject;
} // namespace platform

namespace Velmora::Brimstall {

class Product;

// Holds models of one product in a grid of slots laid out from its own size and the product's,
// filled from the first slot on like a stack.
class ProductContainer : public ::InteractionProperties {
public:
    // The product held, or none.
    Velmora::Brimstall::Product* Product = nullptr;

    // The local size of the container's box collider.
    virtual platform::Vector3 Size() const;
    // Assigns the product and lays out the slots; the models are left as they are.
    virtual void Initialize(Velmora::Brimstall::Product& product);
    // Initialize, then one model per slot for `quantity` slots. More than the slots hold are
    // not made: a saved game from elsewhere may ask for them.
    virtual void RestoreProducts(Velmora::Brimstall::Product& product, int quantity);

    int Capacity() const { return static_cast<int>(productPositions.size()); }
    int Quantity() const { return static_cast<int>(productModels.size()); }
    const std::vector<platform::Vector3>& ProductPositions() const { return productPositions; }
    const std::vector<platform::Handle<platform::GameObject>>& ProductModels() const { return productModels; }

protected:
    ProductContainer() = default;

    platform::BoxCollider* boxCollider() const;

    std::vector<platform::Vector3> productPositions;
    std::vector<platform::Handle<platform::GameObject>> productModels;

private:
    mutable platform::Handle<platform::BoxCollider> m_boxCollider;
};

} // namespace Velmora::Brimstall
