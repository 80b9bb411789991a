#pragma once

#include "platform/math/math.h"
#include "platform/ui/rect.h"

namespace platform {

class GameObject;
class RectTransform;

// Maps an element's space (canvas units) to screen pixels.
struct UiFrame {
    Vector2 origin{0, 0};
    Vector2 scale{1, 1};

    Vector2 ToScreen(Vector2 p) const { return origin + scale * p; }
    Rect ToScreen(const Rect& r) const { return Rect::FromCorners(ToScreen(r.min()), ToScreen(r.max())); }
};

// Where an element is: its rectangle in its parent's space, and its own space, in which its
// children are placed. The two spaces differ only by the element's scale about its pivot.
struct Placement {
    Rect rect;
    UiFrame frame;

    Rect screenRect() const { return frame.ToScreen(rect); }
};

// The rectangle of an element inside its parent's; no RectTransform fills the parent.
Rect ChildRect(const Rect& parent, const RectTransform* element);
// A canvas covers the screen.
Placement PlaceRoot(Vector2 screenSize, float scale);
Placement PlaceChild(const Placement& parent, const GameObject& child);
Placement PlaceChild(const Placement& parent, const GameObject& child, const RectTransform* element);
// The element's placement now, found by walking up to its outermost canvas; an object under
// no canvas is placed on the screen at one pixel per unit.
Placement Locate(const GameObject& element);

} // namespace platform
