#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/ui/pointer_events.h"

namespace platform {

// Holds a named input button while the pointer presses it, as a key would.
class OnScreenButton : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    std::string buttonName = "Interact";

    void OnPointerDown(const PointerEventData& pointer) override;
    void OnPointerUp(const PointerEventData& pointer) override;
    void OnDisable() override;

    template <class T>
    static void Describe(T& type);
};

} // namespace platform
