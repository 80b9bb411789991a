/*
 * Declares the order-screen row that shows one product and counts the packs to order. Initialize
 * ties the row to its product; after that the buttons change the amount and send it to the cart.
 */
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/money/decimal.h"

namespace platform {
class Button;
class Image;
class Text;
} // namespace platform

namespace Velmora::Brimstall {

class Product;

// A product's row on the order screen: one pack at a time, 1 to 10 packs per order.
class ProductListing : public platform::Component {
public:
    void Initialize(Product& product);

    // "FoodAndBeverages" reads "Food & Beverages".
    static std::string CategoryText(const std::string& category);

    template <class T>
    static void Describe(T& type);

    platform::Handle<platform::Image> iconImage;
    platform::Handle<platform::Text> nameText;
    platform::Handle<platform::Text> categoryText;
    platform::Handle<platform::Text> quantityText;
    platform::Handle<platform::Text> sectionText;
    platform::Handle<platform::Text> priceText;
    platform::Handle<platform::Text> amountText;
    platform::Handle<platform::Text> totalText;
    platform::Handle<platform::Button> decreaseButton;
    platform::Handle<platform::Button> increaseButton;
    platform::Handle<platform::Button> addToCartButton;
    platform::Handle<platform::Button> BuyButton;
    // Counts packs, not pieces. Starts at 0 so that the first step of 1 in Initialize gives one
    // pack.
    int amount = 0;
    // Pieces in one pack, for display.
    int boxQuantity = 0;
    // Kept from Initialize, so each change of amount can work out a new total.
    platform::Decimal singlePrice;

private:
    void UpdateAmount(int value, bool playSFX);
    void NextTask();
};

} // namespace Velmora::Brimstall
