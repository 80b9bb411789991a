/*
 * Switches an object's optional outline, leaving it alone when it is already as asked, and
 * registers it as a field.
 */
#include "store/player/interaction_properties.h"

#include "platform/core/type_builder.h"
#include "platform/render/outline.h"

template <class T>
void InteractionProperties::Describe(T& type) {
    type.Field("_outline", &InteractionProperties::_outline);
}

BRIM_REGISTER_TYPE(InteractionProperties);

void InteractionProperties::SetOutlineShown(bool shown) {
    if (_outline && _outline->enabled() != shown) _outline->SetEnabled(shown);
}
