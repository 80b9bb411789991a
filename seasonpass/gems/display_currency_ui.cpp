/*
 * Copies a wallet's balance into a label every frame, so the wallet needs no knowledge of who
 * shows it.
 */
#include "seasonpass/gems/display_currency_ui.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/ui/text.h"
#include "seasonpass/gems/simple_currency_system.h"

namespace Orrindale {

template <class T>
void DisplayCurrencyUI::Describe(T& type) {
    type.Field("displayText", &DisplayCurrencyUI::displayText)
        .Field("currencyName", &DisplayCurrencyUI::currencyName)
        .Field("currencySystem", &DisplayCurrencyUI::currencySystem);
}

BRIM_REGISTER_TYPE(DisplayCurrencyUI);

void DisplayCurrencyUI::Start() {
    // With both missing, the warning names the label.
    if (!displayText || !currencySystem)
        platform::Debug::LogWarning("DisplayCurrencyUI on " + gameObject().name() + " has no " +
                                    (displayText ? "wallet" : "label") + "; it shows nothing");
    Show();
}

void DisplayCurrencyUI::Update() { Show(); }

void DisplayCurrencyUI::Show() {
    platform::Text* label = displayText.get();
    const SimpleCurrencySystem* wallet = currencySystem.get();
    // Checked each frame, as Start only warns and Update still runs without a label or wallet.
    if (!label || !wallet) return;
    // An unknown currency name shows as 0.
    label->text = std::to_string(wallet->GetCurrency(currencyName));
}

} // namespace Orrindale
