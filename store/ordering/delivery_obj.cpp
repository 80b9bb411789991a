/*
 * Fills one delivery row from a purchasable's icon, name and order time.
 */
#include "store/ordering/delivery_obj.h"

#include "platform/core/type_builder.h"
#include "platform/text/format.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/catalog/purchasable.h"

void DeliveryObj::Initialize_Properties(const Velmora::Brimstall::IPurchasable& Product) {
    // Only the address is kept, so the purchasable must outlive the row.
    Obj = &Product;
    if (CartIcon) CartIcon->sprite = Product.Icon();
    if (ObjNameText) ObjNameText->text = Product.Name();
    const int time = Product.OrderTime();
    // An order time of 125 reads 02:05; the first part does not roll over, so 3725 reads 62:05.
    if (DeliveryTimer) DeliveryTimer->text = platform::Format("{0:00}:{1:00}", time / 60, time % 60);
}

template <class T>
void DeliveryObj::Describe(T& type) {
    type.Field("CartIcon", &DeliveryObj::CartIcon)
        .Field("DeliveryTimer", &DeliveryObj::DeliveryTimer)
        .Field("ObjNameText", &DeliveryObj::ObjNameText);
}

BRIM_REGISTER_TYPE(DeliveryObj);
