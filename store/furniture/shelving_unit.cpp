#include "store/furniture/shelving_unit.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "store/catalog/product.h"
#include "store/state/data_manager.h"
#include "store/stock/shelf.h"

namespace Velmora::Brimstall {

void ShelvingUnit::Awake() {
    Furniture::Awake();
    shelves = gameObject().GetComponentsInChildren<Shelf>(true);
    for (Shelf* shelf : shelves) shelf->ShelvingUnit = this;
}

void ShelvingUnit::RestoreProductsOnShelves(const platform::ClrList<ShelfData>& savedShelves) {
    const DataManager* data = DataManager::Instance.get();
    for (std::size_t i = 0; i < static_cast<std::size_t>(savedShelves.count()); ++i) {
        const ShelfData& saved = savedShelves[i];
        if (saved.IsEmpty()) continue;
        if (i >= shelves.size()) {
            platform::Debug::LogWarning(gameObject().name() + " has no shelf " + std::to_string(i) +
                                        " for the saved products; they are skipped");
            continue;
        }
        Product* product = data ? data->GetProductById(saved.ProductID) : nullptr;
        if (!product) {
            platform::Debug::LogWarning("Saved product id " + std::to_string(saved.ProductID) +
                                        " is not in the catalogue; its shelf stays empty");
            continue;
        }
        shelves[i]->RestoreProducts(*product, saved.Quantity);
    }
}

std::optional<platform::ClrList<ShelfData>> ShelvingUnit::SavedShelves() const {
    platform::ClrList<ShelfData> saved;
    for (const Shelf* shelf : shelves) {
        saved.Add({shelf->Product ? shelf->Product->ProductID() : 0, shelf->Quantity()});
    }
    return saved;
}

template <class T>
void ShelvingUnit::Describe(T& type) {
    type.template Base<Furniture>();
}

BRIM_REGISTER_TYPE(ShelvingUnit);

} // namespace Velmora::Brimstall
