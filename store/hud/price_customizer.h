#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "store/state/game_data.h"

namespace platform {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
} // namespace platform

namespace Velmora::Brimstall {

class Product;

// The HUD panel that sets one product's selling price: a slider in cents between half and
// twice the base price, one-cent steps, and the profit per item against the base price.
class PriceCustomizer : public platform::Component {
public:
    platform::Handle<platform::RectTransform> mainPanel;
    platform::Handle<platform::Image> productIconImage;
    platform::Handle<platform::Text> productNameText;
    platform::Handle<platform::Text> currentPriceText;
    platform::Handle<platform::Text> marketPriceText;
    platform::Handle<platform::Text> profitText;
    platform::Handle<platform::Text> customPriceText;
    platform::Handle<platform::Slider> priceSlider;
    platform::Handle<platform::Button> decreaseButton;
    platform::Handle<platform::Button> increaseButton;
    platform::Handle<platform::Button> confirmButton;
    // The player controller rebinds it on every opening.
    platform::Event<> OnClose;
    // The product being priced; none before the first opening.
    const Velmora::Brimstall::Product* product = nullptr;
    // The record being edited; none while the panel is closed.
    std::optional<Velmora::Brimstall::CustomPrice> customPrice;

    void Awake() override;

    void Open(const Velmora::Brimstall::Product& product);
    // Stores nothing.
    void Close();

    template <class T>
    static void Describe(T& type);

private:
    void OnValueChanged(float value);
    void Step(float cents);
    void Confirm();

    bool opening = false;
};

} // namespace Velmora::Brimstall
