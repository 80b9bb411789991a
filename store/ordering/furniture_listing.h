/*
 * Declares the furniture row: handles to its texts and buttons, plus the amount and unit price
 * that the step buttons work on.
 */
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/money/decimal.h"

namespace platform {
class Button;
class Image;
class Text;
} // namespace platform

namespace Velmora::Brimstall {

class Furniture;

// A furniture piece's row on the order screen: 1 to 10 pieces per order.
class FurnitureListing : public platform::Component {
public:
    void Initialize(Furniture& furniture);

    template <class T>
    static void Describe(T& type);

    platform::Handle<platform::Image> iconImage;
    platform::Handle<platform::Text> nameText;
    platform::Handle<platform::Text> sectionText;
    platform::Handle<platform::Text> priceText;
    platform::Handle<platform::Text> amountText;
    platform::Handle<platform::Text> totalText;
    platform::Handle<platform::Button> decreaseButton;
    platform::Handle<platform::Button> increaseButton;
    platform::Handle<platform::Button> addToCartButton;
    // 0 until Initialize steps it to 1; UpdateAmount then keeps it within 1 to 10.
    int amount = 0;
    // Price of one piece, taken from the furniture in Initialize; later totals use this value.
    platform::Decimal price;

private:
    void UpdateAmount(int value, bool playSFX);
};

} // namespace Velmora::Brimstall
