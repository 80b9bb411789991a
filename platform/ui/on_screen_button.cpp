#include "platform/ui/on_screen_button.h"

#include "platform/core/type_builder.h"
#include "platform/core/world.h"

namespace platform {

void OnScreenButton::OnPointerDown(const PointerEventData&) { world().input().SetScreenButton(buttonName, true); }

void OnScreenButton::OnPointerUp(const PointerEventData&) { world().input().SetScreenButton(buttonName, false); }

// Hidden while pressed (the interact button goes as soon as it is used), it lets go.
void OnScreenButton::OnDisable() { world().input().SetScreenButton(buttonName, false); }

template <class T>
void OnScreenButton::Describe(T& type) {
    type.Field("buttonName", &OnScreenButton::buttonName);
}

BRIM_REGISTER_TYPE(OnScreenButton);

} // namespace platform
