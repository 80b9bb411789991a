#pragma once

#include "platform/ui/button.h"
#include "platform/ui/ui_event.h"

namespace Velmora::Brimstall {

// A button that, besides its click, raises onHold again and again while it is pressed, a
// little sooner each time, so that holding it stocks a shelf model after model.
class HoldButton : public platform::Button {
public:
    float initialHoldInterval = 0.5f;
    float minHoldInterval = 0.1f;
    float holdIntervalDecreaseRate = 0.05f;
    platform::UiEvent<> onHold;

    bool isHolding = false;
    float holdTimer = 0;
    float currentHoldInterval = 0;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const platform::PointerEventData& pointer) override;
    void OnPointerUp(const platform::PointerEventData& pointer) override;
    void OnPointerExit(const platform::PointerEventData& pointer) override;

    template <class T>
    static void Describe(T& type);
};

} // namespace Velmora::Brimstall
