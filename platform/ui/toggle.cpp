/*
 * Flips an on/off state on click and shows it through the checkmark's opacity. Clicks and the
 * setters meet in Set, which obeys the group's rule and has the group switch the others off. The
 * group lists a toggle from enable to disable, while the toggle keeps its handle to the group
 * throughout.
 */
#include "platform/ui/toggle.h"

#include "platform/core/type_builder.h"
#include "platform/ui/graphic.h"
#include "platform/ui/persistent_listener_codec.h"
#include "platform/ui/toggle_group.h"

namespace platform {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Leave(*this);
    // A disabled toggle just remembers the group; OnEnable joins it later.
    group_ = group;
    if (group && isActiveAndEnabled()) group->Join(*this);
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.get()) g->Join(*this);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.get()) g->Leave(*this);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = isActiveAndEnabled() ? group_.get() : nullptr;
    // Silent calls are refused too. An inactive toggle has no group here, so it can be switched
    // off.
    if (g && !on && !g->allowSwitchOff) return;
    // Stored before the others go off, so their listeners, which run before this toggle's own,
    // already see it on.
    isOn_ = on;
    if (g && on) g->TurnOthersOff(*this, notify);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Rebuild(const UiElement& element) {
    Selectable::Rebuild(element);
    if (Graphic* checkmark = graphic.get()) checkmark->SetTint({1, 1, 1, isOn_ ? 1.0f : 0.0f});
}

template <class T>
void Toggle::Describe(T& type) {
    type.template Base<Selectable>()
        .Field("isOn", &Toggle::isOn_)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group_);
}

BRIM_REGISTER_TYPE(Toggle);

} // namespace platform
