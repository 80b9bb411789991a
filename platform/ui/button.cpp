/*
 * Turns a pointer click into onClick, provided the button is active, enabled and interactable, and
 * describes that event as a field.
 */
#include "platform/ui/button.h"

#include "platform/core/type_builder.h"
#include "platform/ui/persistent_listener_codec.h"

namespace platform {

void Button::OnPointerClick(const PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

template <class T>
void Button::Describe(T& type) {
    type.template Base<Selectable>().Field("onClick", &Button::onClick);
}

BRIM_REGISTER_TYPE(Button);

} // namespace platform
