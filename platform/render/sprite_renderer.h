#pragma once

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace platform {

class Sprite;

// A flat picture in the world, one unit square before scaling, facing its object's +Z.
// A higher sorting order is drawn over a lower one.
class SpriteRenderer : public Component {
public:
    Sprite* sprite = nullptr;
    Color color = Color::White();
    int sortingOrder = 0;

    template <class T>
    static void Describe(T& type);
};

} // namespace platform
