#include "store/catalog/license.h"

#include <algorithm>

#include "platform/core/type_builder.h"
#include "store/catalog/product.h"
#include "store/furniture/furniture.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall {

bool License::CheckPurchased() const {
    const DataManager* data = DataManager::Instance.get();
    // An entry whose product is missing (the loader reported it) unlocks nothing and must not
    // keep a bought licence on sale.
    return std::all_of(products.begin(), products.end(), [&](const Product* p) {
        return !p || (data && data->Data().LicensedProducts.Contains(p->ProductID()));
    });
}

template <class T>
void License::Describe(T& type) {
    type.Field("name", &License::name)
        .Field("price", &License::price, platform::kNotNegative)
        .Field("level", &License::level)
        .Field("isOwnedByDefault", &License::isOwnedByDefault)
        .Field("FernitureIcon", &License::FernitureIcon)
        .Field("products", &License::products)
        .Field("Furniture", &License::Furniture);
}

BRIM_REGISTER_TYPE(License);

} // namespace Velmora::Brimstall
