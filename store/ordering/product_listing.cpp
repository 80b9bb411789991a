/*
 * Fills one product row on the order screen and turns its buttons into cart orders. Initialize
 * writes the icon and texts from the product, takes its price, sets the amount to its first value
 * and then connects the buttons. From there each click on decrease or increase runs through
 * UpdateAmount, and the two order buttons read the amount as it stands at the click. Widgets are
 * optional: one that is not set is skipped.
 */
#include "store/ordering/product_listing.h"

#include <cctype>

#include "platform/core/type_builder.h"
#include "platform/text/format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/catalog/product.h"
#include "store/ordering/enum_text.h"
#include "store/ordering/order_amount.h"
#include "store/ordering/order_price.h"
#include "store/ordering/pc.h"
#include "store/seams/tutorial.h"

namespace Velmora::Brimstall {

namespace {
// The cast matters: std::isalnum is undefined for a negative char, which bytes outside ASCII can
// be.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
} // namespace

// Works in two passes. The first puts a space where a lower-case letter meets an upper-case one,
// so "FoodAndBeverages" becomes "Food And Beverages", while a run of capitals such as "TV" stays
// together. The second swaps the separate word "And" for "&"; the "And" in "Andes" stays, because
// a word character follows it.
std::string ProductListing::CategoryText(const std::string& category) {
    std::string spaced;
    for (std::size_t i = 0; i < category.size(); ++i) {
        spaced += category[i];
        if (i + 1 < category.size() && std::islower(static_cast<unsigned char>(category[i])) &&
            std::isupper(static_cast<unsigned char>(category[i + 1])))
            spaced += ' ';
    }
    std::string text;
    for (std::size_t i = 0; i < spaced.size(); ++i) {
        const bool whole = spaced.compare(i, 3, "And") == 0 && (i == 0 || !IsWordChar(spaced[i - 1])) &&
                           (i + 3 >= spaced.size() || !IsWordChar(spaced[i + 3]));
        if (whole) {
            text += '&';
            // The loop's own step adds the third, so all of "And" is passed over.
            i += 2;
        } else {
            text += spaced[i];
        }
    }
    return text;
}

void ProductListing::Initialize(Product& product) {
    if (iconImage) iconImage->sprite = product.Icon();
    if (nameText) nameText->text = product.Name();
    if (categoryText) categoryText->text = CategoryText(EnumText(product.ProductCategory()));
    boxQuantity = product.GetBoxQuantity();
    if (quantityText) quantityText->text = platform::Format("<sprite=12> <size=30>{0} pcs/pack", boxQuantity);
    if (sectionText) sectionText->text = platform::Format("Section: {0}", EnumText(product.Section()));
    singlePrice = OrderPrice(product);
    if (priceText) priceText->text = platform::Format("Price: ${0:N2}", singlePrice);
    // Needs singlePrice set above, as the total is worked from it. The step up from 0 makes the
    // first amount, without a sound.
    UpdateAmount(1, false);

    if (decreaseButton) decreaseButton->onClick.AddListener(*this, [this] { UpdateAmount(-1, true); });
    if (increaseButton) increaseButton->onClick.AddListener(*this, [this] { UpdateAmount(1, true); });
    // The listener keeps a reference to the product, so the product has to outlive this row's
    // buttons.
    if (addToCartButton) addToCartButton->onClick.AddListener(*this, [this, &product] {
        if (PC* pc = PC::Instance().get()) pc->AddToCart(product, amount);
        NextTask();
    });
    if (BuyButton) BuyButton->onClick.AddListener(*this, [this, &product] {
        if (PC* pc = PC::Instance().get()) {
            // Added first, so that the checkout includes this row's packs.
            pc->AddToCart(product, amount);
            pc->Checkout();
        }
    });
}

// Takes a step, not a new amount: value is -1 or 1 here. The result replaces amount, which the
// next step starts from.
void ProductListing::UpdateAmount(int value, bool playSFX) {
    amount = StepOrderAmount(amount, value, playSFX, singlePrice, amountText.get(), totalText.get());
}

void ProductListing::NextTask() {
    CompleteTutorialTask(milestone::kAddedToCart);
}

// amount, boxQuantity and singlePrice are left out, since Initialize sets them from the product.
template <class T>
void ProductListing::Describe(T& type) {
    type.Field("iconImage", &ProductListing::iconImage)
        .Field("nameText", &ProductListing::nameText)
        .Field("categoryText", &ProductListing::categoryText)
        .Field("quantityText", &ProductListing::quantityText)
        .Field("sectionText", &ProductListing::sectionText)
        .Field("priceText", &ProductListing::priceText)
        .Field("amountText", &ProductListing::amountText)
        .Field("totalText", &ProductListing::totalText)
        .Field("decreaseButton", &ProductListing::decreaseButton)
        .Field("increaseButton", &ProductListing::increaseButton)
        .Field("addToCartButton", &ProductListing::addToCartButton)
        .Field("BuyButton", &ProductListing::BuyButton);
}

BRIM_REGISTER_TYPE(ProductListing);

} // namespace Velmora::Brimstall
