#pragma once

#include <functional>
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/pointer_events.h"

namespace platform {

class World;

// Sends the primary pointer's events to the UI of one world, once a frame, right after input
// is read: it finds the topmost raycast target under the pointer (an enabled graphic with
// raycastTarget, inside its masks, not under a canvas group that lets the pointer through)
// and hands each event to the nearest handler at or above it. A click goes to the click
// handler that was under the pointer both at the press and at the release. A press on anything
// that catches the pointer, but a look pad, is taken from the world (InputSystem::pointerTaken).
class EventSystem {
public:
    explicit EventSystem(World& world) : world_(world) {}

    // Created with the first canvas.
    static EventSystem& Of(World& world);
    static EventSystem& current();

    void Process();
    // Whether the pointer is over an element that catches it: taps there belong to the UI,
    // not to the 3D world.
    bool IsPointerOverGameObject();
    // The topmost element that catches the pointer at this screen point.
    GameObject* Raycast(Vector2 screenPoint);
    const PointerEventData& pointer() const { return pointer_; }

    // Pixels a held pointer must move before a drag begins.
    float dragThreshold = 10;

private:
    // Brings the layout up to date and finds what catches the pointer at the point.
    GameObject* LayOutAndHit(Vector2 screenPoint);
    void UpdateHover(GameObject* hit);
    void Press(GameObject* hit);
    void Drag();
    void Release(GameObject* hit);

    World& world_;
    PointerEventData pointer_;
    long hoverFrame_ = -1;
    Handle<GameObject> hovered_;
    std::vector<Handle<GameObject>> hoverChain_;
    Handle<GameObject> press_;
    Handle<GameObject> clickTarget_;
    Handle<GameObject> dragTarget_;
    bool eligibleForClick_ = false;
};

} // namespace platform
