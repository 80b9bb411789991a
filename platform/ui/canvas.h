#pragma once

#include <array>
#include <string_view>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace platform {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <class E>
struct EnumNames;
template <>
struct EnumNames<CanvasScaleMode> {
    static constexpr std::array<std::string_view, 2> names{"ConstantPixelSize", "ScaleWithScreenSize"};
};

// The root of a UI tree: its object's descendants are the elements, drawn over the 3D view in
// sibling order. It covers the screen (a RectTransform on its own object is not used);
// element sizes are in canvas units, one unit being `scale()` screen pixels. A canvas inside
// another canvas is an ordinary element of the outer one.
class Canvas : public Component {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // ScaleWithScreenSize: the screen size the layout was designed for, and how much the
    // scale follows the width (0) or the height (1), blended in log space.
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    // ConstantPixelSize: pixels per canvas unit.
    float scaleFactor = 1;
    // Canvases draw in ascending order, later ones over earlier ones.
    int sortingOrder = 0;

    // Pixels per canvas unit on a screen of this size.
    float ScaleFor(Vector2 screen) const;
    float scale() const { return ScaleFor(screenSize()); }
    // The screen in pixels, as the backend reports it.
    static Vector2 screenSize();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class T>
    static void Describe(T& type);
};

} // namespace platform
