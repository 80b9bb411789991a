#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/ui/rect.h"

namespace platform {

// Places a UI element inside its parent's rectangle. The anchors mark a box in the parent as
// fractions of its size (0,0 bottom left, 1,1 top right); the element's size is that box's size
// plus `sizeDelta`, and its pivot sits at the anchor box's pivot point moved by
// `anchoredPosition`. Sizes and positions are in canvas units. The object's local scale (x, y)
// scales the element and its children about the pivot; its local position is not used.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // The rectangle in its own space, relative to the pivot, in canvas units.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // The rectangle on screen, in pixels.
    Rect screenRect() const;
    // Screen corners: bottom left, top left, top right, bottom right.
    void GetWorldCorners(std::array<Vector2, 4>& corners) const;
    bool ContainsScreenPoint(Vector2 point) const { return screenRect().Contains(point); }
    // Keeps the anchors and makes the element this many canvas units wide or high.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // The size its content asked for at the last layout pass (see ui_layout.h).
    Vector2 preferredSize() const { return preferred_; }

    template <class T>
    static void Describe(T& type);

private:
    friend class UiLayout;
    Vector2 preferred_{0, 0};
};

} // namespace platform
