/*
 * Switches the scene content of a store enlargement when it is bought, and tells whether a
 * position lies in the room it adds.
 */
#include "store/catalog/expansion.h"

#include "platform/core/type_builder.h"

namespace Velmora::Brimstall {

void Expansion::SetPurchasedState(bool isPurchased) {
    const auto children = transform().children();
    for (platform::Transform* child : children) {
        platform::GameObject& go = child->gameObject();
        // With true, an active child goes off and an inactive one comes on; with false, each keeps
        // its state. A second call with true flips everything back, so apply a purchase once per
        // loaded scene.
        go.SetActive(go.activeSelf() != isPurchased);
    }
}

bool Expansion::Covers(const platform::Vector3& position) const {
    // Bounds without extents would still contain their own centre point, so they are ruled out
    // first.
    return bounds.extents != platform::Vector3(0) && bounds.Contains(position);
}

template <class T>
void Expansion::Describe(T& type) {
    type.Field("name", &Expansion::name)
        .Field("unlockPrice", &Expansion::unlockPrice, platform::kNotNegative)
        .Field("requiredLevel", &Expansion::requiredLevel)
        .Field("additionalCustomers", &Expansion::additionalCustomers)
        .Field("bounds", &Expansion::bounds);
}

BRIM_REGISTER_TYPE(Expansion);

} // namespace Velmora::Brimstall
