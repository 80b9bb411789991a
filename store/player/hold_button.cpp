/*
 * Times the repeats of a held button. A press starts the timer, Update raises onHold whenever the
 * current interval is full and shortens the next one, and release, sliding off or being disabled
 * ends the hold.
 */
#include "store/player/hold_button.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/ui/persistent_listener_codec.h"

namespace Velmora::Brimstall {

void HoldButton::Start() {
    Button::Start();
    currentHoldInterval = initialHoldInterval;
}

void HoldButton::Update() {
    if (!isHolding) return;
    holdTimer += platform::Time::deltaTime();
    if (holdTimer < currentHoldInterval) return;
    onHold.Invoke();
    // What ran over the interval is dropped: each repeat waits its whole interval again.
    holdTimer = 0;
    // With the default values the waits run 0.5, 0.45, 0.4 and so on, and stay at 0.1 from the
    // ninth on.
    currentHoldInterval = std::max(currentHoldInterval - holdIntervalDecreaseRate, minHoldInterval);
}

void HoldButton::OnDisable() {
    Button::OnDisable();
    // A button hidden while pressed must not go on repeating when it is shown again.
    isHolding = false;
}

void HoldButton::OnPointerDown(const platform::PointerEventData& pointer) {
    Button::OnPointerDown(pointer);
    holdTimer = 0;
    isHolding = true;
    // Undoes the shortening left by an earlier hold.
    currentHoldInterval = initialHoldInterval;
}

void HoldButton::OnPointerUp(const platform::PointerEventData& pointer) {
    Button::OnPointerUp(pointer);
    isHolding = false;
}

void HoldButton::OnPointerExit(const platform::PointerEventData& pointer) {
    Button::OnPointerExit(pointer);
    isHolding = false;
}

template <class T>
void HoldButton::Describe(T& type) {
    type.template Base<platform::Button>()
        .Field("initialHoldInterval", &HoldButton::initialHoldInterval)
        .Field("minHoldInterval", &HoldButton::minHoldInterval)
        .Field("holdIntervalDecreaseRate", &HoldButton::holdIntervalDecreaseRate)
        .Field("onHold", &HoldButton::onHold);
}

BRIM_REGISTER_TYPE(HoldButton);

} // namespace Velmora::Brimstall
