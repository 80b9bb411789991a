/*
 * Registers the sign's type, adding its one extra field to those of StoreSign.
 */
#include "store/storefront/shop_sts.h"

#include "platform/core/type_builder.h"
#include "platform/ui/text.h"

template <class T>
void ShopSts::Describe(T& type) {
    type.template Base<Velmora::Brimstall::StoreSign>().Field("StsText", &ShopSts::StsText);
}

BRIM_REGISTER_TYPE(ShopSts);
