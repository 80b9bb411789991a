/*
 * Fills one cart line with name, amount and total, and lets its button take the entry out of the
 * cart.
 */
#include "store/ordering/cart_item.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/text/format.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "store/catalog/purchasable.h"
#include "store/ordering/order_price.h"
#include "store/ordering/pc.h"

namespace Velmora::Brimstall {

void CartItem::Initialize(IPurchasable& purchasable, int amount) {
    if (nameText) nameText->text = purchasable.Name();
    if (amountText) amountText->text = std::to_string(amount);
    // The total is the order price of one unit times the amount: 2.50 for 3 units reads $7.50.
    if (totalText) totalText->text = platform::Format("${0:N2}", OrderPrice(purchasable) * platform::Decimal(amount));
    if (!removeButton) return;
    // The purchasable is captured by reference, so it must outlive this line.
    removeButton->onClick.AddListener(*this, [this, &purchasable] {
        // The cart redraws itself, and this line with it, when the entry goes.
        const platform::Handle<platform::GameObject> line = &gameObject();
        // This call may destroy the line, so afterwards only the local handle is used, and no
        // member.
        if (PC* pc = PC::Instance().get()) pc->RemoveFromCart(purchasable);
        if (line) line->world().Destroy(line.get());
    });
}

template <class T>
void CartItem::Describe(T& type) {
    type.Field("nameText", &CartItem::nameText)
        .Field("amountText", &CartItem::amountText)
        .Field("totalText", &CartItem::totalText)
        .Field("removeButton", &CartItem::removeButton);
}

BRIM_REGISTER_TYPE(CartItem);

} // namespace Velmora::Brimstall
