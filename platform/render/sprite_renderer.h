#pragma once

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace platform {

class Material;
class Sprite;

// A flat picture in the world, one unit square before scaling, facing its object's +Z.
// A higher sorting order is drawn over a lower one. The sprite's colour, the renderer's colour
// and, with a material, its colour and main texture multiply into what is drawn.
class SpriteRenderer : public Component {
public:
    Sprite* sprite = nullptr;
    Color color = Color::White();
    // Shared with every renderer that names it, as for meshes.
    Material* material = nullptr;
    int sortingOrder = 0;

    template <class T>
    static void Describe(T& type);
};

} // namespace platform
