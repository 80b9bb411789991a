#pragma once

#include <vector>

#include "platform/core/component.h"

namespace platform {

class Toggle;

// Keeps at most one of its toggles on; without allowSwitchOff, exactly one once any is on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool notify = true);
    // The enabled toggles of the group, in the order they joined.
    std::vector<Toggle*> toggles() const;

    template <class T>
    static void Describe(T& type);

private:
    friend class Toggle;
    void Join(Toggle& toggle);
    void Leave(Toggle& toggle);
    void TurnOthersOff(const Toggle& on, bool notify);

    std::vector<Handle<Toggle>> members_;
};

} // namespace platform
