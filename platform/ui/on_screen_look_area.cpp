/*
 * Adds each drag event's pointer movement, scaled by the sensitivity, to the two look axes. These
 * are deltas rather than a held value, so nothing is reset when the pointer lifts or the component
 * is disabled.
 */
#include "platform/ui/on_screen_look_area.h"

#include "platform/core/type_builder.h"
#include "platform/core/world.h"

namespace platform {

void OnScreenLookArea::OnDrag(const PointerEventData& pointer) {
    InputSystem& input = world().input();
    input.AddScreenAxisDelta(horizontalAxis, pointer.delta.x * sensitivity);
    input.AddScreenAxisDelta(verticalAxis, pointer.delta.y * sensitivity);
}

template <class T>
void OnScreenLookArea::Describe(T& type) {
    type.Field("horizontalAxis", &OnScreenLookArea::horizontalAxis)
        .Field("verticalAxis", &OnScreenLookArea::verticalAxis)
        .Field("sensitivity", &OnScreenLookArea::sensitivity);
}

BRIM_REGISTER_TYPE(OnScreenLookArea);

} // namespace platform
