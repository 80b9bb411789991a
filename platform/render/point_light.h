#pragma once

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace platform {

// A lamp's light: it brightens surfaces around its object, fully at the lamp and fading to
// nothing at `range`, on top of the world's ambient light and sun. Only while its object is
// active and it is enabled.
class PointLight : public Component {
public:
    Color color = Color::White();
    float intensity = 1;
    float range = 5;

    template <class T>
    static void Describe(T& type);
};

} // namespace platform
