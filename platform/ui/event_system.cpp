/*
 * Turns the pointer's state into enter, exit, down, up, click and drag calls on UI components.
 * Once a frame Process updates the layout, finds the object under the pointer, and passes it
 * through UpdateHover, Press, Drag and Release in that order. Press records who gets the release,
 * the click and the drag; Drag may take the press away from its holder; Release delivers what is
 * left and clears the record. Targets are kept between frames as handles and fetched again at each
 * use, since handlers may change the scene.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <optional>

#include "platform/core/world.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/on_screen_look_area.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_walk.h"

namespace platform {

namespace {

// Gathers the handlers into a separate vector, so a handler that adds or removes components does
// not disturb the loop calling it. The component is kept beside the interface because Send has to
// ask it again whether it is alive and enabled.
template <class Handler>
std::vector<std::pair<Component*, Handler*>> HandlersOn(const GameObject& go) {
    std::vector<std::pair<Component*, Handler*>> found;
    for (const auto& c : go.components()) {
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(c.get())) found.emplace_back(c.get(), handler);
    }
    return found;
}

// The nearest object, from `start` up through its parents, with a live handler.
template <class Handler>
GameObject* FindHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        if (!HandlersOn<Handler>(t->gameObject()).empty()) return &t->gameObject();
    }
    return nullptr;
}

// Calls every live handler of that type on this one object and does not climb to parents;
// FindHandler has done that. A null target is accepted, so callers can pass an empty handle's
// result straight in.
template <class Handler, class Call>
void Send(GameObject* target, Call call) {
    if (!target || !target->alive()) return;
    for (const auto& [component, handler] : HandlersOn<Handler>(*target)) {
        // An earlier handler may have switched this one off.
        if (component->alive() && component->isActiveAndEnabled()) call(*handler);
    }
}

// Expects a non-null object: a null would match any handle that no longer resolves. Both callers
// test for that first.
bool Contains(const std::vector<Handle<GameObject>>& chain, const GameObject* go) {
    return std::any_of(chain.begin(), chain.end(), [go](const Handle<GameObject>& h) { return h.get() == go; });
}

} // namespace

EventSystem& EventSystem::Of(World& world) {
    if (auto* system = world.service<EventSystem>()) return *system;
    EventSystem& system = world.AddService(std::make_shared<EventSystem>(world));
    // Registered only when the service is created, so later calls to Of do not add a second
    // Process per frame.
    world.AddFrameHook(FramePhase::Input, [&system](float) { system.Process(); });
    return system;
}

EventSystem& EventSystem::current() { return Of(World::Current()); }

GameObject* EventSystem::Raycast(Vector2 screenPoint) {
    GameObject* top = nullptr;
    const Vector2 screen = Canvas::screenSize();
    CanvasRegistry& registry = CanvasRegistry::Of(world_);
    for (Canvas* canvas : registry.roots()) {
        WalkCanvas(registry.nodes(), *canvas, screen, [&](const UiElement& element) {
            // The clip is tested as well as the rect below, because the part of an element outside
            // its mask still lies inside its own rect.
            if (!element.groups.blocksRaycasts || !element.clip.Contains(screenPoint)) return;
            if (!element.placement.screenRect().Contains(screenPoint)) return;
            for (const Graphic* graphic : element.node.graphics) {
                // Overwrites earlier hits instead of stopping at the first: the walk goes in
                // drawing order, so the last match is the one on top.
                if (Live(graphic) && graphic->raycastTarget && graphic->HitsAt(screenPoint)) top = &element.object;
            }
        });
    }
    return top;
}

GameObject* EventSystem::LayOutAndHit(Vector2 screenPoint) {
    // The layout's own walk answers, but for a control that may have moved what it walked
    // before: then a walk of its own.
    if (const std::optional<GameObject*> hit = UiLayout::UpdateAndHit(world_, screenPoint)) return *hit;
    return Raycast(screenPoint);
}

bool EventSystem::IsPointerOverGameObject() {
    // One answer serves the whole frame, and Process fills it in as well. A UI change made later
    // in the frame is therefore not seen here until the next one.
    if (hoverFrame_ != world_.time().frameCount) {
        hovered_ = LayOutAndHit(world_.input().pointerPosition());
        hoverFrame_ = world_.time().frameCount;
    }
    return hovered_.get() != nullptr;
}

void EventSystem::Process() {
    const InputSystem& input = world_.input();
    const Vector2 position = input.pointerPosition();
    GameObject* hit = LayOutAndHit(position);
    // A press may land far from the last known position, as a touch does, so that jump is not
    // counted as movement.
    pointer_.delta = input.pointerDown() ? Vector2(0, 0) : position - pointer_.position;
    pointer_.position = position;
    hovered_ = hit;
    hoverFrame_ = world_.time().frameCount;
    pointer_.hovered = hit;
    UpdateHover(hit);
    // Not exclusive branches: a press and release read in the same frame still give down, up and
    // click, in that order.
    if (input.pointerDown()) Press(hit);
    if (input.pointerHeld()) Drag();
    if (input.pointerUp()) Release(hit);
}

void EventSystem::UpdateHover(GameObject* hit) {
    std::vector<Handle<GameObject>> chain;
    // The chain is the hit object and all its ancestors. Moving between two children of one panel
    // thus sends the panel neither exit nor enter.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) chain.emplace_back(&t->gameObject());
    for (const auto& old : hoverChain_) {
        if (old && !Contains(chain, old.get()))
            Send<PointerExitHandler>(old.get(), [&](PointerExitHandler& h) { h.OnPointerExit(pointer_); });
    }
    for (const auto& now : chain) {
        if (now && !Contains(hoverChain_, now.get()))
            Send<PointerEnterHandler>(now.get(), [&](PointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
    }
    // Replaced only after the calls, since both loops compare against the previous chain.
    hoverChain_ = std::move(chain);
}

void EventSystem::Press(GameObject* hit) {
    // A look pad stands for the world behind the HUD: a press there is still the world's.
    world_.input().SetPointerTaken(hit && !FindHandler<OnScreenLookArea>(hit));
    pointer_.pressPosition = pointer_.position;
    pointer_.dragging = false;
    eligibleForClick_ = true;
    GameObject* down = FindHandler<PointerDownHandler>(hit);
    clickTarget_ = FindHandler<PointerClickHandler>(hit);
    // An object that handles clicks but not presses still counts as pressed, so a drag can take
    // the press from it.
    press_ = down ? down : clickTarget_.get();
    dragTarget_ = FindHandler<DragHandler>(hit);
    pointer_.pressed = press_.get();
    Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(pointer_); });
}

void EventSystem::Drag() {
    GameObject* target = dragTarget_.get();
    if (!target) return;
    if (!pointer_.dragging) {
        const auto handlers = HandlersOn<DragHandler>(*target);
        // The first handler on the object decides for all. One that needs no threshold begins its
        // drag in the frame of the press.
        const bool threshold = handlers.empty() || handlers.front().second->usesDragThreshold();
        if (threshold && glm::distance(pointer_.position, pointer_.pressPosition) < dragThreshold) return;
        pointer_.dragging = true;
        // When the same object holds both the press and the drag, it keeps the press and can still
        // be clicked after dragging.
        if (press_.get() != target) {
            // The drag takes the press over: no click follows.
            Send<PointerUpHandler>(press_.get(), [&](PointerUpHandler& h) { h.OnPointerUp(pointer_); });
            press_ = nullptr;
            pointer_.pressed = nullptr;
            eligibleForClick_ = false;
        }
        Send<DragHandler>(target, [&](DragHandler& h) { h.OnBeginDrag(pointer_); });
    }
    // Also runs in the frame the drag begins, so OnBeginDrag is followed at once by OnDrag if the
    // pointer moved.
    if (pointer_.delta != Vector2(0, 0)) Send<DragHandler>(target, [&](DragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::Release(GameObject* hit) {
    pointer_.pressed = press_.get();
    // Goes to the pressed object wherever the pointer is now. After a drag took over, press_ is
    // null and no second up is sent.
    Send<PointerUpHandler>(press_.get(), [&](PointerUpHandler& h) { h.OnPointerUp(pointer_); });
    GameObject* click = FindHandler<PointerClickHandler>(hit);
    // Compares the handlers found, not the objects hit: pressing a button's icon and releasing on
    // its background is still a click.
    if (eligibleForClick_ && click && clickTarget_.get() == click)
        Send<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.OnPointerClick(pointer_); });
    if (pointer_.dragging) Send<DragHandler>(dragTarget_.get(), [&](DragHandler& h) { h.OnEndDrag(pointer_); });
    press_ = nullptr;
    clickTarget_ = nullptr;
    dragTarget_ = nullptr;
    pointer_.pressed = nullptr;
    pointer_.dragging = false;
    eligibleForClick_ = false;
}

} // namespace platform
