/*
 * Turns the pointer's place over the stick into two axis values and moves the knob to match. Press
 * and drag go through Follow, which works out the offset from the centre, while release and
 * disabling go straight to Set with zero, so a stick disabled in mid-drag lets go of its axes.
 */
#include "platform/ui/on_screen_stick.h"

#include <algorithm>

#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/ui/placement.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void OnScreenStick::OnPointerDown(const PointerEventData& pointer) { Follow(pointer.position); }

void OnScreenStick::OnPointerUp(const PointerEventData&) { Set({0, 0}); }

void OnScreenStick::OnDrag(const PointerEventData& pointer) { Follow(pointer.position); }

void OnScreenStick::OnDisable() { Set({0, 0}); }

void OnScreenStick::Follow(Vector2 screenPoint) {
    const Rect area = Locate(gameObject()).screenRect();
    const Vector2 reach = area.size() * 0.5f;
    // An empty area would make the division below divide by zero.
    if (reach.x <= 0 || reach.y <= 0) return;
    Vector2 offset = (screenPoint - area.center()) / reach;
    const float length = glm::length(offset);
    // Only offsets beyond the edge are shortened, keeping their direction: (3, 4) becomes (0.6,
    // 0.8).
    if (length > 1) offset /= length;
    Set(offset);
}

void OnScreenStick::Set(Vector2 value) {
    value_ = value;
    InputSystem& input = world().input();
    input.SetScreenAxis(horizontalAxis, value.x);
    input.SetScreenAxis(verticalAxis, value.y);
    if (!knob) return;
    if (const RectTransform* area = GetComponent<RectTransform>()) knob->anchoredPosition = value * area->size() * 0.5f;
}

template <class T>
void OnScreenStick::Describe(T& type) {
    type.Field("horizontalAxis", &OnScreenStick::horizontalAxis)
        .Field("verticalAxis", &OnScreenStick::verticalAxis)
        .Field("knob", &OnScreenStick::knob);
}

BRIM_REGISTER_TYPE(OnScreenStick);

} // namespace platform
