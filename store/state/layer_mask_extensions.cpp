/*
 * Brings an object, component or transform down to its layer number and tests that bit of the
 * mask; ToSingleLayer uses the same test to search a mask.
 */
#include "store/state/layer_mask_extensions.h"

#include "platform/core/game_object.h"

namespace Velmora::Brimstall {

bool LayerMaskExtensions::Contains(int mask, const platform::GameObject& object) { return Contains(mask, object.layer()); }

bool LayerMaskExtensions::Contains(int mask, const platform::Component& component) {
    return Contains(mask, component.gameObject());
}

bool LayerMaskExtensions::Contains(int mask, const platform::Transform& transform) {
    return Contains(mask, transform.gameObject());
}

int LayerMaskExtensions::ToSingleLayer(int mask) {
    if (mask == 0) return 0;
    // Bits are tried upwards, so mask 12, bits 2 and 3, gives 2.
    for (int layer = 1; layer < 32; ++layer) {
        if (Contains(mask, layer)) return layer;
    }
    return -1;
}

} // namespace Velmora::Brimstall
