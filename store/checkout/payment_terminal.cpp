/*
 * Builds a card amount as text, key by key, and hands it on as a decimal. Open empties the text
 * and lets keys in, Append edits and redraws it, and ConfirmAmount parses it and raises OnConfirm.
 * ConfirmAmount does not call Close itself, so closing is up to other code. Enabling the terminal
 * hides the counter's return button and a valid confirm brings it back.
 */
#include "store/checkout/payment_terminal.h"

#include <charconv>

#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "platform/math/color.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "store/audio/audio_manager.h"
#include "store/hub/store_manager.h"
#include "store/hud/message.h"
#include "store/hud/ui_manager.h"

namespace Velmora::Brimstall {

namespace {
// The whole text must be used up: "7" passes, while "7a" stops early and is refused, as is an
// empty text.
bool ReadsAsInteger(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

void Beep() {
    PlaySoundEffect(AudioID::Beep);
}
} // namespace

void PaymentTerminal::Awake() {
    rect = GetComponent<platform::RectTransform>();
    if (rect) originalPosY = rect->anchoredPosition.y;
    if (confirmButton) confirmButton->onClick.AddListener(*this, [this] { ConfirmAmount(); });
}

void PaymentTerminal::OnEnable() {
    if (StoreManager* hub = StoreManager::Instance.get()) hub->CounterButton(false);
}

void PaymentTerminal::Open() {
    enteredAmount.clear();
    if (displayText) displayText->text = "$";
    gameObject().SetActive(true);
    allowInput = true;
}

void PaymentTerminal::Close() {
    gameObject().SetActive(false);
    allowInput = false;
}

void PaymentTerminal::Append(std::string input) {
    if (!allowInput) return;
    if (input == "back") {
        if (!enteredAmount.empty()) enteredAmount.pop_back();
    } else if (input == ".") {
        // A second point is ignored, though the key still redraws and beeps.
        if (enteredAmount.find('.') == std::string::npos) enteredAmount += '.';
    } else if (ReadsAsInteger(input)) {
        enteredAmount += input;
    }
    Redraw();
    Beep();
}

void PaymentTerminal::ConfirmAmount() {
    const std::optional<platform::Decimal> amount = platform::Decimal::Parse(enteredAmount);
    // An unreadable amount and a zero such as "0.00" are refused alike, and the typed text stays
    // for the player to correct.
    if (amount && *amount > platform::Decimal(0)) {
        // Listeners run first, so the button's state is settled after whatever they do.
        OnConfirm(*amount);
        if (StoreManager* hub = StoreManager::Instance.get()) hub->CounterButton(true);
    } else if (UIManager* ui = UIManager::Instance.get(); ui && ui->Message()) {
        ui->Message()->Log("Invalid amount. Please enter a valid amount.", platform::Color::Red(), 2);
    }
    Beep();
}

void PaymentTerminal::Redraw() {
    if (displayText) displayText->text = "$ " + enteredAmount;
}

template <class T>
void PaymentTerminal::Describe(T& type) {
    type.Field("displayText", &PaymentTerminal::displayText)
        .Field("confirmButton", &PaymentTerminal::confirmButton)
        .Operation("Append", &PaymentTerminal::Append);
}

BRIM_REGISTER_TYPE(PaymentTerminal);

} // namespace Velmora::Brimstall
