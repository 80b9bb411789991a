#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class ToggleGroup;

// An on/off control: a click flips it. onValueChanged tells only of real changes; a toggle
// in a group that allows no switch-off stays on when it is the group's last one on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    UiEvent<bool> onValueChanged;
    // Shown while on (the checkmark).
    Handle<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData& pointer) override;
    void Rebuild(const UiElement& element) override;

    template <class T>
    static void Describe(T& type);

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);

    bool isOn_ = true;
    Handle<ToggleGroup> group_;
};

} // namespace platform
