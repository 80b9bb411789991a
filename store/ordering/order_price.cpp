#include "store/ordering/order_price.h"

#include "store/catalog/product.h"

namespace Velmora::Brimstall {

platform::Decimal OrderPrice(const IPurchasable& unit) {
    if (const auto* product = dynamic_cast<const Product*>(&unit)) {
        // Without a box the quantity is -1; such a pack is never sold, and never paid out.
        const int pieces = product->GetBoxQuantity();
        if (pieces < 1) return platform::Decimal(0);
        return product->Price() * platform::Decimal(pieces) / platform::Decimal(2);
    }
    return unit.Price();
}

platform::Decimal OrderPrice(const std::vector<const IPurchasable*>& units) {
    platform::Decimal total(0);
    for (const IPurchasable* unit : units) {
        if (unit) total = total + OrderPrice(*unit);
    }
    return total;
}

bool IsOrderable(const IPurchasable& unit) {
    const auto* product = dynamic_cast<const Product*>(&unit);
    return !product || product->GetBoxQuantity() > 0;
}

} // namespace Velmora::Brimstall
