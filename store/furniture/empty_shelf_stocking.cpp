/*
 * Walks the shelving units of a world and fills their empty shelves, one product per unit. Shelves
 * that hold anything are left as they are.
 */
#include "store/furniture/empty_shelf_stocking.h"

#include "platform/core/world.h"
#include "store/catalog/product.h"
#include "store/furniture/shelving_unit.h"
#include "store/state/data_manager.h"
#include "store/stock/shelf.h"

namespace Velmora::Brimstall {

namespace {
// Takes the first match in database order, or null when the section has none. The data manager
// must exist, as it is not checked here.
Product* ProductFor(const ShelvingUnit& unit) {
    for (Product* product : DataManager::Instance->ProductDB()) {
        if (product && product->Section() == unit.Section() && product->Model()) return product;
    }
    return nullptr;
}
} // namespace

void StockEveryEmptyShelf(platform::World& world) {
    for (ShelvingUnit* unit : world.FindObjectsOfType<ShelvingUnit>()) {
        Product* product = ProductFor(*unit);
        if (!product) continue;
        for (Shelf* shelf : unit->Shelves()) {
            if (shelf->Quantity() > 0) continue;
            // The shelf is given its product before it is asked for its capacity.
            shelf->Initialize(*product);
            shelf->RestoreProducts(*product, shelf->Capacity());
        }
    }
}

} // namespace Velmora::Brimstall
