/*
 * Fills one furniture row on the order screen and wires its buttons. The minus and plus buttons go
 * through UpdateAmount, which lets StepOrderAmount limit the amount and redraw the amount and
 * total texts. The cart button passes the piece and the amount of that moment to the ordering
 * computer.
 */
#include "store/ordering/furniture_listing.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/text/format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/furniture/furniture.h"
#include "store/ordering/enum_text.h"
#include "store/ordering/order_amount.h"
#include "store/ordering/pc.h"

namespace Velmora::Brimstall {

// Meant to run once per row, since each call adds another set of click handlers.
void FurnitureListing::Initialize(Furniture& furniture) {
    platform::Debug::Log("Initializing Furniture Listing for: " + furniture.Name());
    if (iconImage) iconImage->sprite = furniture.Icon();
    if (nameText) nameText->text = furniture.Name();
    if (sectionText) {
        if (furniture.Section() == Velmora::Brimstall::Section::General) sectionText->gameObject().SetActive(false);
        else sectionText->text = platform::Format("Section: {0}", EnumText(furniture.Section()));
    }
    price = furniture.Price();
    if (priceText) priceText->text = platform::Format("Price: ${0:N2}", price);
    // Amount starts at 0, so this step of 1 shows 1 piece, without a click sound. It needs the
    // price set above, because the total is worked out from it.
    UpdateAmount(1, false);

    if (decreaseButton) decreaseButton->onClick.AddListener(*this, [this] { UpdateAmount(-1, true); });
    if (increaseButton) increaseButton->onClick.AddListener(*this, [this] { UpdateAmount(1, true); });
    // Holds the furniture by reference, so it must outlive the row, and reads amount at the click,
    // not now.
    if (addToCartButton) addToCartButton->onClick.AddListener(*this, [this, &furniture] {
        if (PC* pc = PC::Instance().get()) pc->AddToCart(furniture, amount);
    });
}

void FurnitureListing::UpdateAmount(int value, bool playSFX) {
    amount = StepOrderAmount(amount, value, playSFX, price, amountText.get(), totalText.get());
}

template <class T>
void FurnitureListing::Describe(T& type) {
    type.Field("iconImage", &FurnitureListing::iconImage)
        .Field("nameText", &FurnitureListing::nameText)
        .Field("sectionText", &FurnitureListing::sectionText)
        .Field("priceText", &FurnitureListing::priceText)
        .Field("amountText", &FurnitureListing::amountText)
        .Field("totalText", &FurnitureListing::totalText)
        .Field("decreaseButton", &FurnitureListing::decreaseButton)
        .Field("increaseButton", &FurnitureListing::increaseButton)
        .Field("addToCartButton", &FurnitureListing::addToCartButton);
}

BRIM_REGISTER_TYPE(FurnitureListing);

} // namespace Velmora::Brimstall
