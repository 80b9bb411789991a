/*
 * Gathers the children a group should place, takes the padding off its rectangle and hands both to
 * the subclass's Arrange, which can position them through Place. Children are collected afresh on
 * each rebuild, in transform order, so switching a child off takes effect at the next one.
 */
#include "platform/ui/layout_group.h"

#include "platform/core/type_builder.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/placement.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_walk.h"

namespace platform {

std::vector<LayoutChild> LayoutGroup::Children(const Rect& rect, UiNodes& nodes) const {
    std::vector<LayoutChild> children;
    for (Transform* t : transform().children()) {
        GameObject& go = t->gameObject();
        if (!go.activeSelf() || !go.alive()) continue;
        const UiNode& node = nodes.Of(go);
        if (!node.rect || !node.rect->alive()) continue;
        if (Live(node.layoutElement) && node.layoutElement->ignoreLayout) continue;
        children.push_back({node.rect, node.rect->preferredSize(), ChildRect(rect, node.rect).size()});
    }
    return children;
}

void LayoutGroup::Rebuild(const UiElement& element) {
    const Rect rect = element.placement.rect;
    const Rect area{rect.x + padding.left, rect.y + padding.bottom, rect.width - padding.left - padding.right,
                    rect.height - padding.top - padding.bottom};
    Arrange(Children(rect, element.nodes), area, rect);
}

void LayoutGroup::Place(RectTransform& child, const Rect& rect, const Rect& target) {
    const Vector2 corner{rect.x, rect.y + rect.height};
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    child.sizeDelta = target.size();
    // With both anchors on the group's top-left corner, the position is the pivot's offset from
    // there, so y is negative for a pivot below the top: in a 300 by 400 group at the origin,
    // target {10, 330, 100, 50} with a centred pivot gives (10 + 50, 330 + 25 - 400) = (60, -45).
    child.anchoredPosition = target.min() + child.pivot * target.size() - corner;
}

template <class T>
void LayoutGroup::Describe(T& type) {
    type.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

BRIM_REGISTER_TYPE(LayoutGroup);

} // namespace platform
