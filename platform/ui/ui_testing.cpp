/*
 * Sets up small pieces of UI in code, feeds the world a pointer and looks objects up by path, so
 * that a test can drive the UI frame by frame. Click brings the layout up to date, finds what lies
 * under the control's centre and hands over to TapAt, which sends both halves of the tap through
 * MovePointer. TextOf rests on FindPath.
 */
#include "platform/ui/ui_testing.h"

#include "platform/render/camera.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/event_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/placement.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"

namespace platform::testing {

Canvas& MakeCanvas(World& world, std::string name) {
    auto* canvas = world.CreateObject(std::move(name))->AddComponent<Canvas>();
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    return *canvas;
}

RectTransform& MakeElement(World& world, std::string name, Transform& parent, const Rect& rect) {
    auto* element = world.CreateObject(std::move(name), &parent)->AddComponent<RectTransform>();
    // With both anchors at one point the element does not stretch with its parent, so sizeDelta is
    // its whole size.
    element->anchorMin = element->anchorMax = element->pivot = {0, 0};
    element->anchoredPosition = rect.min();
    element->sizeDelta = rect.size();
    return *element;
}

void MovePointer(World& world, Vector2 point, bool held, float step) {
    world.input().SetPointer(point, held);
    world.Step(step);
}

void TapAt(World& world, Vector2 point, float step) {
    MovePointer(world, point, true, step);
    MovePointer(world, point, false, step);
}

bool Click(Component& control, float step) {
    World& world = control.world();
    // The centre is read from laid-out rectangles, and no frame need have run since the control
    // was built.
    UiLayout::Update(world);
    const Vector2 centre = Locate(control.gameObject()).screenRect().center();
    const GameObject* hit = EventSystem::Of(world).Raycast(centre);
    const GameObject* handler = nullptr;
    // Climbs from the object hit to the nearest one with an enabled click handler, so a hit on a
    // button's label counts for the button. With no hit the result is false, but the tap is still
    // sent.
    for (const Transform* t = hit ? &hit->transform() : nullptr; t && !handler; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            if (c->alive() && c->enabled() && dynamic_cast<const PointerClickHandler*>(c.get())) handler = &t->gameObject();
        }
    }
    // The tap may replace the scene and with it the control: compare before it.
    const bool reached = handler == &control.gameObject();
    TapAt(world, centre, step);
    return reached;
}

GameObject* FindPath(World& world, std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* go : world.allObjects()) {
        if (!go->alive() || go->isTemplate() || go->transform().parent() || go->name() != rootName) continue;
        if (slash == std::string_view::npos) return go;
        // For "HUD/Panel/Label" the root must be named HUD and Find gets "Panel/Label". A root
        // without the rest does not end the search: another of the same name may have it.
        if (Transform* found = go->transform().Find(path.substr(slash + 1))) return &found->gameObject();
    }
    return nullptr;
}

std::string TextOf(World& world, std::string_view path) {
    GameObject* go = FindPath(world, path);
    if (!go) return "<no object at " + std::string(path) + ">";
    const Text* label = go->GetComponent<Text>();
    return label ? label->text : "<no Text on " + std::string(path) + ">";
}

// The old size is read before the body replaces it, so nested scopes restore each outer size in
// turn.
ScreenSizeScope::ScreenSizeScope(Vector2 size) : previous_(Camera::screenSize()) { Camera::SetScreenSize(size); }
ScreenSizeScope::~ScreenSizeScope() { Camera::SetScreenSize(previous_); }

} // namespace platform::testing
