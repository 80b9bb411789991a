#pragma once

#include "platform/math/math.h"

namespace platform {

class GameObject;

// The primary pointer as the event system sends it to handlers. Positions are screen pixels,
// origin at the bottom left.
struct PointerEventData {
    Vector2 position{0, 0};
    // Movement since the last frame.
    Vector2 delta{0, 0};
    Vector2 pressPosition{0, 0};
    // The topmost element under the pointer that catches it, or none.
    GameObject* hovered = nullptr;
    // The element that took the current press, or none.
    GameObject* pressed = nullptr;
    bool dragging = false;
};

// Components receive pointer events by implementing these. An event goes to the nearest
// object, from the element under the pointer up through its parents, that has an enabled
// component implementing the handler for it.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& pointer) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& pointer) = 0;
};

// A click: pressed and released over the same click handler, without a drag taking over.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& pointer) = 0;
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& pointer) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& pointer) = 0;
};

// A drag begins once a held pointer has moved the drag threshold from where it was pressed
// (at once for handlers that use no threshold); a press elsewhere is then cancelled.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& /*pointer*/) {}
    virtual void OnDrag(const PointerEventData& pointer) = 0;
    virtual void OnEndDrag(const PointerEventData& /*pointer*/) {}
    virtual bool usesDragThreshold() const { return true; }
};

} // namespace platform
