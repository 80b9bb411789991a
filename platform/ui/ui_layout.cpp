/*
 * Brings the canvases up to date in one pass. For each root canvas, Fit first works out preferred
 * sizes from the leaves up, then the walk rebuilds the live canvas elements with the fitted sizes.
 * When a screen point is given, the walk also gathers the elements under it, and their graphics
 * are asked at the end. Both public calls go through Run and differ in the point and in what they
 * make of `settled` and `hit`.
 */
#include "platform/ui/ui_layout.h"

#include <utility>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/canvas_element.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_walk.h"

namespace platform {

void UiLayout::Fit(UiNodes& nodes, GameObject& object, const Rect& parentRect, bool isRoot) {
    // The reference outlives the recursion below, although that may add nodes: an unordered_map
    // keeps its elements in place when it grows.
    const UiNode& node = nodes.Of(object);
    RectTransform* element = node.rect && node.rect->alive() ? node.rect : nullptr;
    // For a root, parentRect is already the canvas's own placed rectangle.
    const Rect rect = isRoot ? parentRect : ChildRect(parentRect, element);
    for (Transform* child : object.transform().children()) {
        GameObject& go = child->gameObject();
        if (go.activeSelf() && go.alive()) Fit(nodes, go, rect, false);
    }
    // Returns only after the children were fitted, so objects without a RectTransform still pass
    // the fitting on.
    if (isRoot || !element) return;

    Vector2 preferred = rect.size();
    if (Live(node.layoutGroup)) preferred = node.layoutGroup->PreferredSize(node.layoutGroup->Children(rect, nodes), rect.size());
    else if (Live(node.text)) preferred = node.text->PreferredSize(rect.width);
    // A negative wish leaves that axis alone: with -1 by 30, the width stays as measured and the
    // height becomes 30.
    if (const LayoutElement* wish = node.layoutElement; Live(wish)) {
        if (wish->preferredWidth >= 0) preferred.x = wish->preferredWidth;
        if (wish->preferredHeight >= 0) preferred.y = wish->preferredHeight;
    }
    if (const ContentSizeFitter* fitter = node.fitter; Live(fitter)) {
        const FitMode modes[2] = {fitter->horizontalFit, fitter->verticalFit};
        for (int i = 0; i < 2; ++i) {
            // sizeDelta is what the size adds to the anchored share of the parent. In a parent 200
            // wide with anchors at 0 and 0.5, a preferred 120 gives 120 - 200 * 0.5 = 20.
            if (modes[i] == FitMode::PreferredSize)
                element->sizeDelta[i] = preferred[i] - parentRect.size()[i] * (element->anchorMax[i] - element->anchorMin[i]);
        }
    }
    element->preferred_ = preferred;
}

void UiLayout::Update(World& world) {
    bool settled = true;
    GameObject* hit = nullptr;
    Run(world, nullptr, settled, hit);
}

std::optional<GameObject*> UiLayout::UpdateAndHit(World& world, Vector2 screenPoint) {
    bool settled = true;
    GameObject* hit = nullptr;
    Run(world, &screenPoint, settled, hit);
    // An empty optional means the answer cannot be relied on; a null object inside it means that
    // nothing was hit.
    if (!settled) return std::nullopt;
    return hit;
}

void UiLayout::Run(World& world, const Vector2* screenPoint, bool& settled, GameObject*& hit) {
    const Vector2 screen = Canvas::screenSize();
    CanvasRegistry& registry = CanvasRegistry::Of(world);
    UiNodes& nodes = registry.nodes();
    nodes.BeginPass();
    // The elements under the point, in walk order; their graphics are asked once every
    // rebuild ran, as a walk of its own after the layout would.
    std::vector<std::pair<GameObject*, const UiNode*>> under;
    for (Canvas* canvas : registry.roots()) {
        Fit(nodes, canvas->gameObject(), PlaceRoot(screen, canvas->ScaleFor(screen)).rect, true);
        WalkCanvas(nodes, *canvas, screen, [&](const UiElement& element) {
            for (const auto& [component, canvasElement] : element.node.elements) {
                if (!Live(component)) continue;
                canvasElement->Rebuild(element);
                // One such element unsettles the whole pass. The walk still rebuilds the rest, but
                // stops gathering, since the hit will not be used.
                if (!canvasElement->keepsEarlierElements()) settled = false;
            }
            if (!screenPoint || !settled || element.node.graphics.empty() || !element.groups.blocksRaycasts) return;
            if (element.clip.Contains(*screenPoint) && element.placement.screenRect().Contains(*screenPoint))
                under.emplace_back(&element.object, &element.node);
        });
    }
    if (!screenPoint || !settled) return;
    for (const auto& [object, node] : under) {
        for (const Graphic* graphic : node->graphics) {
            // Later elements overwrite earlier ones, so the last match in walk order, the topmost,
            // wins.
            if (Live(graphic) && graphic->raycastTarget && graphic->HitsAt(*screenPoint)) hit = object;
        }
    }
}

} // namespace platform
