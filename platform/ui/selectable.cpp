/*
 * Turns pointer events and interactable flags into one tint on a graphic. The handlers only record
 * whether the pointer is down or inside; Rebuild reads those flags later and picks the colour, so
 * a change shows at the next rebuild.
 */
#include "platform/ui/selectable.h"

#include "platform/core/type_builder.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_walk.h"

namespace platform {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::On(gameObject()).interactable; }

// Both flags are dropped, so a control disabled in mid-press does not come back still drawn as
// pressed.
void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
}

void Selectable::OnPointerDown(const PointerEventData&) { pointerDown_ = true; }
void Selectable::OnPointerUp(const PointerEventData&) { pointerDown_ = false; }
void Selectable::OnPointerEnter(const PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(const PointerEventData&) { pointerInside_ = false; }

void Selectable::Rebuild(const UiElement& element) {
    Graphic* graphic = targetGraphic.get();
    if (!targetGraphic && !element.node.graphics.empty()) graphic = element.node.graphics.front();
    if (!graphic || transition != SelectableTransition::ColorTint) return;
    // The order sets the priority: disabled, pressed, highlighted, normal. A press held while the
    // pointer is outside shows normalColor, since pressed needs both flags.
    if (!interactable || !element.groups.interactable) graphic->SetTint(colors.disabledColor);
    else if (pointerDown_ && pointerInside_) graphic->SetTint(colors.pressedColor);
    else if (pointerInside_) graphic->SetTint(colors.highlightedColor);
    else graphic->SetTint(colors.normalColor);
}

template <class T>
void Selectable::Describe(T& type) {
    type.Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic);
}

BRIM_REGISTER_TYPE(Selectable);

} // namespace platform
