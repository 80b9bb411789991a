/*
 * Registers the light as a component type and describes its three settings by name; it computes no
 * lighting itself.
 */
#include "platform/render/point_light.h"

#include "platform/core/type_builder.h"

namespace platform {

template <class T>
void PointLight::Describe(T& type) {
    type.Field("color", &PointLight::color).Field("intensity", &PointLight::intensity).Field("range", &PointLight::range);
}

BRIM_REGISTER_TYPE(PointLight);

} // namespace platform
