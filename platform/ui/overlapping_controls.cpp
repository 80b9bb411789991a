/*
 * Lists the pairs of controls whose visible parts overlap. Both public overloads first gather the
 * shown controls into a flat list, by laying out the UI and walking every root canvas, then
 * compare that list pair by pair. The rectangles are in screen pixels, so controls from different
 * canvases can be compared directly. The result holds plain pointers, valid only while the objects
 * live.
 */
#include "platform/ui/overlapping_controls.h"

#include "platform/core/world.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/on_screen_button.h"
#include "platform/ui/on_screen_stick.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_walk.h"

namespace platform {

namespace {

struct ShownControl {
    const GameObject* object;
    Rect rect;
};

// The on-screen stick is named beside the click handlers because it takes press, release and drag
// but no click. One live, enabled component is enough.
bool IsControl(const GameObject& go) {
    for (const auto& c : go.components()) {
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        const Component* component = c.get();
        if (dynamic_cast<const Selectable*>(component) || dynamic_cast<const PointerClickHandler*>(component) ||
            dynamic_cast<const OnScreenButton*>(component) || dynamic_cast<const OnScreenStick*>(component))
            return true;
    }
    return false;
}

bool IsAtOrUnder(const GameObject& go, const GameObject& ancestor) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        if (&t->gameObject() == &ancestor) return true;
    }
    return false;
}

// One pixel of slack on each side absorbs rounding: on an 800 x 600 screen a rectangle from (1, 1)
// to (799, 599) still counts as covering.
bool CoversScreen(const Rect& rect, Vector2 screen) {
    return rect.x <= 1 && rect.y <= 1 && rect.max().x >= screen.x - 1 && rect.max().y >= screen.y - 1;
}

std::vector<ShownControl> ShownControls(World& world, const GameObject* root) {
    UiLayout::Update(world);
    std::vector<ShownControl> shown;
    const Vector2 screen = Canvas::screenSize();
    CanvasRegistry& registry = CanvasRegistry::Of(world);
    for (Canvas* canvas : registry.roots()) {
        WalkCanvas(registry.nodes(), *canvas, screen, [&](const UiElement& element) {
            // Returning here skips this element only; the walk goes on with the others.
            if (root && !IsAtOrUnder(element.object, *root)) return;
            if (element.groups.alpha <= 0 || !IsControl(element.object)) return;
            const Rect placed = element.placement.screenRect();
            const Rect visible = placed.Intersect(element.clip);
            // The screen test takes the unclipped rectangle, while the overlap test later uses
            // just the part its masks leave visible.
            if (visible.empty() || CoversScreen(placed, screen)) return;
            shown.push_back({&element.object, visible});
        });
    }
    return shown;
}

std::vector<ControlOverlap> Overlaps(const std::vector<ShownControl>& shown) {
    std::vector<ControlOverlap> found;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Starting at i + 1 yields each pair once, with the control met earlier in the walk as
        // `first`.
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const ShownControl& a = shown[i];
            const ShownControl& b = shown[j];
            if (IsAtOrUnder(*a.object, *b.object) || IsAtOrUnder(*b.object, *a.object)) continue;
            const Rect common = a.rect.Intersect(b.rect);
            if (common.width > 1 && common.height > 1) found.push_back({a.object, b.object});
        }
    }
    return found;
}

} // namespace

std::vector<ControlOverlap> FindOverlappingControls(const GameObject& root) {
    return Overlaps(ShownControls(root.world(), &root));
}

std::vector<ControlOverlap> FindOverlappingControls(World& world) { return Overlaps(ShownControls(world, nullptr)); }

} // namespace platform
