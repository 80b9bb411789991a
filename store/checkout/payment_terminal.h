#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/money/decimal.h"

namespace platform {
class Button;
class RectTransform;
class Text;
} // namespace platform

namespace Velmora::Brimstall {

// The HUD's card terminal: a keypad that builds a decimal amount and a confirm key.
class PaymentTerminal : public platform::Component {
public:
    platform::Handle<platform::Text> displayText;
    platform::Handle<platform::Button> confirmButton;
    // With the typed amount, which keeps the scale it was typed with.
    platform::Event<const platform::Decimal&> OnConfirm;

    void Open();
    void Close();
    // Bound to each key with a digit, "." or "back".
    void Append(std::string input);
    void ConfirmAmount();
    bool IsOpen() const { return allowInput; }
    const std::string& EnteredAmount() const { return enteredAmount; }

    void Awake() override;
    // Hides the counter's return button while the amount is being typed.
    void OnEnable() override;

    template <class T>
    static void Describe(T& type);

private:
    void Redraw();

    platform::Handle<platform::RectTransform> rect;
    float originalPosY = 0;
    bool allowInput = false;
    std::string enteredAmount;
};

} // namespace Velmora::Brimstall
