/*
 * Multiplies a graphic's colour by its tint, channel by channel, with the group's alpha fading
 * only alpha, and registers the designer fields.
 */
#include "platform/ui/graphic.h"

#include "platform/core/type_builder.h"

namespace platform {

Color Graphic::ScreenColor(const Color& base, float groupAlpha) const {
    return {base.r * tint_.r, base.g * tint_.g, base.b * tint_.b, base.a * tint_.a * groupAlpha};
}

template <class T>
void Graphic::Describe(T& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

BRIM_REGISTER_TYPE(Graphic);

} // namespace platform
