#pragma once

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/placement.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_node.h"

namespace platform {

// A component the walk may use: on an active object (the walk reaches no other), enabled and
// not destroyed.
inline bool Live(const Component* c) { return c && c->alive() && c->enabled(); }

// What a walk over a canvas knows of an element when it reaches it.
struct UiElement {
    GameObject& object;
    const UiNode& node;
    UiNodes& nodes;
    Placement placement;
    CanvasGroup::Effect groups;
    // Screen pixels outside which nothing of the element shows or catches the pointer.
    Rect clip;
};

namespace detail {
template <class Visit>
void WalkElement(UiNodes& nodes, GameObject& object, const UiNode& node, const Placement& placement,
                 CanvasGroup::Effect parentGroups, const Rect& parentClip, Visit& visit) {
    CanvasGroup::Effect groups = parentGroups;
    for (const CanvasGroup* group : node.groups) {
        if (Live(group)) groups = group->Apply(groups);
    }
    Rect clip = parentClip;
    if (Live(node.mask)) clip = clip.Intersect(placement.screenRect());
    visit(UiElement{object, node, nodes, placement, groups, clip});
    for (Transform* child : object.transform().children()) {
        GameObject& go = child->gameObject();
        if (!go.activeSelf() || !go.alive()) continue;
        const UiNode& childNode = nodes.Of(go);
        const RectTransform* element = childNode.rect && childNode.rect->alive() ? childNode.rect : nullptr;
        WalkElement(nodes, go, childNode, PlaceChild(placement, go, element), groups, clip, visit);
    }
}
} // namespace detail

// Visits the canvas's object and every active element below it, parents before children and
// children in sibling order: the order in which they are drawn, each over the ones before.
template <class Visit>
void WalkCanvas(UiNodes& nodes, Canvas& canvas, Vector2 screenSize, Visit&& visit) {
    const CanvasGroup::Effect above =
        canvas.transform().parent() ? CanvasGroup::On(canvas.transform().parent()->gameObject()) : CanvasGroup::Effect{};
    detail::WalkElement(nodes, canvas.gameObject(), nodes.Of(canvas.gameObject()), PlaceRoot(screenSize, canvas.ScaleFor(screenSize)), above,
                        Rect{0, 0, screenSize.x, screenSize.y}, visit);
}

} // namespace platform
