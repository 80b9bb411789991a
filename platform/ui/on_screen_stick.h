#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_events.h"

namespace platform {

class RectTransform;

// A thumb stick on the screen: pressed and dragged, it sets two named axes from -1 to 1 by how
// far the pointer is from its centre, out to the edge of its rectangle, and moves its knob
// along; let go (or hidden), it springs back to 0.
class OnScreenStick : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    Handle<RectTransform> knob;

    Vector2 value() const { return value_; }

    void OnPointerDown(const PointerEventData& pointer) override;
    void OnPointerUp(const PointerEventData& pointer) override;
    void OnDrag(const PointerEventData& pointer) override;
    bool usesDragThreshold() const override { return false; }
    void OnDisable() override;

    template <class T>
    static void Describe(T& type);

private:
    void Follow(Vector2 screenPoint);
    void Set(Vector2 value);

    Vector2 value_{0, 0};
};

} // namespace platform
