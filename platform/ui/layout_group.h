#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/ui/canvas_element.h"
#include "platform/ui/rect.h"
#include "platform/ui/text_anchor.h"

namespace platform {

class RectTransform;
class UiNodes;

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    template <class T>
    static void Describe(T& type) {
        type.Field("left", &RectOffset::left).Field("right", &RectOffset::right).Field("top", &RectOffset::top).Field("bottom", &RectOffset::bottom);
    }
};

// A child that a layout group places: active, with a RectTransform, not ignoring layout.
struct LayoutChild {
    RectTransform* rect;
    // What its content asks for (see ui_layout.h), and the size it has now.
    Vector2 preferred;
    Vector2 current;
};

// Places its children inside its rectangle less the padding, each frame before drawing. The
// children it places are anchored to its top-left corner; their pivots stay.
class LayoutGroup : public Component, public CanvasElement {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size that fits the children, padding included, given the group's size now.
    virtual Vector2 PreferredSize(const std::vector<LayoutChild>& children, Vector2 size) const = 0;
    void Rebuild(const UiElement& element) override;
    // The children it places, inside a group rectangle `rect` (in the group's space).
    std::vector<LayoutChild> Children(const Rect& rect, UiNodes& nodes) const;

    template <class T>
    static void Describe(T& type);

protected:
    // `area` is the group's rectangle less the padding, in the group's space.
    virtual void Arrange(const std::vector<LayoutChild>& children, const Rect& area, const Rect& rect) = 0;
    // Moves a child onto `target`, a rectangle in the group's space.
    static void Place(RectTransform& child, const Rect& rect, const Rect& target);
    Vector2 paddingSize() const { return {padding.left + padding.right, padding.top + padding.bottom}; }
};

} // namespace platform
