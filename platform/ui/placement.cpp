/*
 * Computes where UI elements lie on screen. A root placement spans the screen in canvas units, and
 * each child is placed from its parent's rectangle and frame, so scales multiply on the way down.
 * Locate does this for a single element by collecting its ancestors first; nothing is cached
 * between calls.
 */
#include "platform/ui/placement.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace platform {

// In an 800 x 600 parent at the origin, anchors and pivot of 0.5 with a sizeDelta of 100 x 100
// give (350, 250, 100 x 100). Anchors from 0 to 1 with a sizeDelta of -20 give 780 x 580.
Rect ChildRect(const Rect& parent, const RectTransform* element) {
    if (!element) return parent;
    const Vector2 anchorLow = parent.min() + element->anchorMin * parent.size();
    const Vector2 anchorHigh = parent.min() + element->anchorMax * parent.size();
    const Vector2 size = anchorHigh - anchorLow + element->sizeDelta;
    const Vector2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * element->pivot + element->anchoredPosition;
    const Vector2 low = pivotPoint - element->pivot * size;
    return {low.x, low.y, size.x, size.y};
}

// The scale is in pixels per unit and must not be 0: at 2, an 800 x 600 screen is 400 x 300 units.
Placement PlaceRoot(Vector2 screenSize, float scale) {
    return {{0, 0, screenSize.x / scale, screenSize.y / scale}, {{0, 0}, {scale, scale}}};
}

Placement PlaceChild(const Placement& parent, const GameObject& child) {
    return PlaceChild(parent, child, child.GetComponent<RectTransform>());
}

Placement PlaceChild(const Placement& parent, const GameObject& child, const RectTransform* element) {
    const Rect rect = ChildRect(parent.rect, element);
    const Vector3 localScale = child.transform().localScale();
    const Vector2 own{localScale.x, localScale.y};
    const Vector2 pivotPoint = rect.min() + (element ? element->pivot : Vector2(0.5f)) * rect.size();
    // q maps to parent(pivot + own * (q - pivot)).
    const UiFrame frame{parent.frame.ToScreen(pivotPoint - own * pivotPoint), parent.frame.scale * own};
    return {rect, frame};
}

Placement Locate(const GameObject& element) {
    std::vector<const GameObject*> chain;
    const Canvas* outermost = nullptr;
    std::size_t rootIndex = 0;
    for (const Transform* t = &element.transform(); t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        chain.push_back(&go);
        // Each enabled canvas found higher up replaces the last, so a nested canvas is placed like
        // an ordinary child.
        if (const auto* canvas = go.GetComponent<Canvas>(); canvas && canvas->enabled()) {
            outermost = canvas;
            rootIndex = chain.size() - 1;
        }
    }
    // The canvas object itself is the root; without one, every object in the chain is placed.
    Placement placement = PlaceRoot(Canvas::screenSize(), outermost ? outermost->scale() : 1.0f);
    // The chain runs from the element upwards, so it is walked backwards; i-- skips the canvas
    // itself.
    for (std::size_t i = outermost ? rootIndex : chain.size(); i-- > 0;) placement = PlaceChild(placement, *chain[i]);
    return placement;
}

} // namespace platform
