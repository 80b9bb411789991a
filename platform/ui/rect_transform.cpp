/*
 * Answers questions about an element's rectangle by locating it afresh through its parents on each
 * call, so changed anchors or sizes count at once. It also registers the layout fields under their
 * names.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/type_builder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/placement.h"

namespace platform {

Rect RectTransform::rect() const {
    const Rect inParent = Locate(gameObject()).rect;
    // Puts the pivot at the origin: 100 x 40 with a centred pivot starts at (-50, -20).
    return {-pivot.x * inParent.width, -pivot.y * inParent.height, inParent.width, inParent.height};
}

Rect RectTransform::screenRect() const { return Locate(gameObject()).screenRect(); }

void RectTransform::GetWorldCorners(std::array<Vector2, 4>& corners) const {
    const Rect r = screenRect();
    corners = {r.min(), Vector2(r.x, r.y + r.height), r.max(), Vector2(r.x + r.width, r.y)};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Transform* parent = transform().parent();
    const Vector2 parentSize = parent ? Locate(parent->gameObject()).rect.size() : Canvas::screenSize();
    const int i = axis == Axis::Horizontal ? 0 : 1;
    // Reverses the size rule in ChildRect: for 780 units in an 800-wide parent with anchors from 0
    // to 1, sizeDelta becomes -20.
    sizeDelta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
}

template <class T>
void RectTransform::Describe(T& type) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

BRIM_REGISTER_TYPE(RectTransform);

} // namespace platform
