#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class RectTransform;
} // namespace platform

namespace Velmora::Brimstall {

// The HUD's cash register: a money button per note and coin to give change, Clear and Confirm.
class CashRegister : public platform::Component {
public:
    platform::Handle<platform::Button> clearButton;
    platform::Handle<platform::Button> confirmButton;
    // With the tapped note's or coin's value in cents.
    platform::Event<int> OnDraw;
    platform::Event<> OnClear;
    platform::Event<> OnConfirm;

    void Open();
    void Close();
    // Bound to each money button with its value in cents.
    void Draw(int amount);
    bool IsOpen() const { return allowDrawing; }

    void Awake() override;
    // Hides the counter's return button while change is being given.
    void OnEnable() override;

    template <class T>
    static void Describe(T& type);

private:
    platform::Handle<platform::RectTransform> rect;
    float originalPosY = 0;
    bool allowDrawing = false;
};

} // namespace Velmora::Brimstall
