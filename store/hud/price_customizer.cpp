/*
 * Lets the player set the price of one product with a slider and two one-cent buttons. Open fills
 * the panel and starts a draft price, and slider changes go through OnValueChanged, which updates
 * the draft and the texts. The step buttons move just the slider and so take the same path.
 * Confirm hands the draft to the data manager and closes; Close alone drops it.
 */
#include "store/hud/price_customizer.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "platform/money/decimal.h"
#include "platform/text/format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "store/audio/audio_manager.h"
#include "store/catalog/product.h"
#include "store/seams/tutorial.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall {

namespace {
void SetText(const platform::Handle<platform::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

void Click() {
    PlaySoundEffect(AudioID::Click);
}

// Clears the old listeners first, as Open runs many times on the same buttons and one press would
// otherwise act once per opening.
void Rebind(const platform::Handle<platform::Button>& button, std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
}
} // namespace

void PriceCustomizer::Awake() {
    if (priceSlider) priceSlider->onValueChanged.AddListener(*this, [this](float value) { OnValueChanged(value); });
    if (mainPanel) mainPanel->anchoredPosition = {0, 0};
    // A panel that starts inactive wakes inside its first opening and must stay open.
    if (!opening) gameObject().SetActive(false);
}

void PriceCustomizer::Open(const Product& target) {
    // SetActive may run Awake at once, and Awake reads this flag to decide whether to hide the
    // panel.
    opening = true;
    gameObject().SetActive(true);
    opening = false;
    product = &target;
    // Product and draft must be in place before the slider is touched, since OnValueChanged
    // returns early without them. The 0 is replaced as soon as the slider reports its value.
    customPrice = CustomPrice{target.ProductID(), 0};
    if (productIconImage) productIconImage->sprite = target.Icon();
    SetText(productNameText, target.Name());
    const DataManager* data = DataManager::Instance.get();
    const platform::Decimal current = data ? data->GetCustomProductPrice(target) : target.Price();
    SetText(currentPriceText, platform::Format("Current Price: ${0:N2}", current));
    SetText(marketPriceText, platform::Format("Market Price: ${0:N2}", target.MarketPrice()));
    if (priceSlider) {
        const float base = target.Price().ToFloat();
        // The slider counts in cents and runs from half the base price to double. For a price of
        // 3.25 that is 162.5, floored to 162, up to 650.
        priceSlider->minValue = std::floor(base * 50.0f);
        priceSlider->maxValue = std::floor(base * 200.0f);
        priceSlider->SetValue((current * platform::Decimal(100)).ToFloat());
        // A value left from the last opening does not report a change: show it all the same,
        // or the texts would still speak of the last product.
        OnValueChanged(priceSlider->value());
    }
    // The button callbacks may outlive the panel, so they hold a handle and check it.
    const platform::Handle<PriceCustomizer> self = this;
    Rebind(decreaseButton, [self] {
        if (self) self->Step(-1);
    });
    Rebind(increaseButton, [self] {
        if (self) self->Step(1);
    });
    Rebind(confirmButton, [self] {
        if (self) self->Confirm();
    });
}

void PriceCustomizer::Close() {
    // With the draft gone, later slider changes are ignored. Listeners of OnClose run while the
    // panel is still active.
    customPrice.reset();
    OnClose.Raise();
    gameObject().SetActive(false);
}

void PriceCustomizer::OnValueChanged(float value) {
    if (!customPrice || !product) return;
    // Fractions of a cent are cut off: 349.9 becomes 349 and shows as $3.49. Against a base price
    // of 3.00 that is a profit of 0.49, in green.
    customPrice->PriceInCents = static_cast<std::int64_t>(std::trunc(value));
    const platform::Decimal price = platform::Decimal(customPrice->PriceInCents) / platform::Decimal(100);
    SetText(customPriceText, platform::Format("${0:N2}", price));
    const platform::Decimal profit = price - product->Price();
    const char* colour = profit > platform::Decimal(0) ? "green" : profit < platform::Decimal(0) ? "red" : "white";
    SetText(profitText, platform::Format("<color={0}>Profit: ${1:N2}", colour, profit));
}

void PriceCustomizer::Step(float cents) {
    if (priceSlider) {
        const float value = priceSlider->value();
        // At either end of the range the slider stays put, though the click still sounds.
        if (cents < 0 ? value > priceSlider->minValue : value < priceSlider->maxValue) priceSlider->SetValue(value + cents);
    }
    Click();
}

void PriceCustomizer::Confirm() {
    if (customPrice) {
        // Saved before Close, which discards the draft. Without a data manager the price is not
        // stored, but the panel still closes and the tutorial step is still reported.
        if (DataManager* data = DataManager::Instance.get()) data->AddCustomProductPrice(*customPrice);
    }
    Click();
    Close();
    CompleteTutorialTask(milestone::kPriceSet);
}

template <class T>
void PriceCustomizer::Describe(T& type) {
    type.Field("mainPanel", &PriceCustomizer::mainPanel)
        .Field("productIconImage", &PriceCustomizer::productIconImage)
        .Field("productNameText", &PriceCustomizer::productNameText)
        .Field("currentPriceText", &PriceCustomizer::currentPriceText)
        .Field("marketPriceText", &PriceCustomizer::marketPriceText)
        .Field("profitText", &PriceCustomizer::profitText)
        .Field("customPriceText", &PriceCustomizer::customPriceText)
        .Field("priceSlider", &PriceCustomizer::priceSlider)
        .Field("decreaseButton", &PriceCustomizer::decreaseButton)
        .Field("increaseButton", &PriceCustomizer::increaseButton)
        .Field("confirmButton", &PriceCustomizer::confirmButton);
}

BRIM_REGISTER_TYPE(PriceCustomizer);

} // namespace Velmora::Brimstall
