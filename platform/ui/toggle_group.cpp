/*
 * Lists the enabled toggles that point at this group and switches the rest off when one comes on.
 * Toggles join and leave by themselves as they are enabled, disabled or given another group.
 */
#include "platform/ui/toggle_group.h"

#include <algorithm>

#include "platform/core/type_builder.h"
#include "platform/ui/toggle.h"

namespace platform {

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> found;
    for (const auto& member : members_) {
        if (Toggle* t = member.get(); t && t->group() == this && t->isActiveAndEnabled()) found.push_back(t);
    }
    return found;
}

bool ToggleGroup::AnyTogglesOn() const {
    const auto all = toggles();
    return std::any_of(all.begin(), all.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff;
    // Toggle::Set refuses to switch off without this flag, so it is lifted for the loop and put
    // back afterwards.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) t->Set(false, notify);
    allowSwitchOff = allowed;
}

void ToggleGroup::Join(Toggle& toggle) {
    // Leaving first prevents a second entry; a toggle that joins again moves to the end of the
    // order.
    Leave(toggle);
    members_.emplace_back(&toggle);
}

void ToggleGroup::Leave(Toggle& toggle) {
    // Handles whose toggle is gone are swept out along the way.
    std::erase_if(members_, [&](const Handle<Toggle>& h) { return !h || h.get() == &toggle; });
}

void ToggleGroup::TurnOthersOff(const Toggle& on, bool notify) {
    for (Toggle* t : toggles()) {
        if (t != &on && t->isOn()) {
            // Written directly, because Set(false) would be refused in a group without
            // allowSwitchOff.
            t->isOn_ = false;
            if (notify) t->onValueChanged.Invoke(false);
        }
    }
}

template <class T>
void ToggleGroup::Describe(T& type) {
    type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

BRIM_REGISTER_TYPE(ToggleGroup);

} // namespace platform
