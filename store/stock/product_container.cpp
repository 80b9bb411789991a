/*
 * Lays out a grid of slots for one product inside the container's collider and fills it with
 * models. Initialize computes the slots and RestoreProducts calls it first, then puts copies of
 * the product's model into them. Positions and models share their index, so the model at n stands
 * in slot n and the vector's size is the stock.
 */
#include "store/stock/product_container.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "store/catalog/product.h"

namespace Velmora::Brimstall {

// Looked up on first use and kept in a mutable handle, so const methods can call it. Null without
// a collider, which Size turns into a zero size.
platform::BoxCollider* ProductContainer::boxCollider() const {
    if (!m_boxCollider) m_boxCollider = GetComponent<platform::BoxCollider>();
    return m_boxCollider.get();
}

platform::Vector3 ProductContainer::Size() const {
    const platform::BoxCollider* collider = boxCollider();
    return collider ? collider->size.get() : platform::Vector3(0, 0, 0);
}

// Width and depth are shared out evenly between the slots, while layers stack at the product's own
// height from the local origin up. A width of 1 with 4 slots gives cells of 0.25, the first
// centred at 0.125 - 0.5 = -0.375.
void ProductContainer::Initialize(Velmora::Brimstall::Product& product) {
    Product = &product;
    const platform::Vector3 size = Size();
    const auto [nx, ny, nz] = product.FitOnContainer(size);
    productPositions.clear();
    // Leaves a capacity of 0 with the product still set, and keeps the divisions below from
    // dividing by zero.
    if (nx == 0 || ny == 0 || nz == 0) return;
    const float cx = size.x / static_cast<float>(nx);
    const float cz = size.z / static_cast<float>(nz);
    const float h = product.Size().y;
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            for (int k = 0; k < nz; ++k) {
                productPositions.emplace_back(cx * (static_cast<float>(i) + 0.5f) - size.x / 2, h * static_cast<float>(j),
                                              cz * (static_cast<float>(k) + 0.5f) - size.z / 2);
            }
        }
    }
}

// Call it on a container without models: copies are appended, but their slots count from 0.
void ProductContainer::RestoreProducts(Velmora::Brimstall::Product& product, int quantity) {
    Initialize(product);
    if (quantity > Capacity()) {
        platform::Debug::LogWarning(std::to_string(quantity) + " of " + product.Name() + " asked for " +
                                    gameObject().name() + ", which holds " + std::to_string(Capacity()));
        quantity = Capacity();
        // None of it fits: a container claiming a product it holds none of would be shopped
        // from and refuse every other product.
        if (quantity == 0) Product = nullptr;
    }
    // Slots exist only for a product with a model.
    for (int index = 0; index < quantity; ++index) {
        platform::GameObject* copy = world().Instantiate(*product.Model(), &transform());
        copy->transform().SetLocalPosition(productPositions[static_cast<std::size_t>(index)]);
        copy->transform().SetLocalRotation(platform::IdentityRotation());
        productModels.emplace_back(copy);
    }
}

} // namespace Velmora::Brimstall
