/*
 * Ties a unit's shelves to its life as furniture: collected on Awake, switched off while it is
 * carried and written out on save. Each override runs the Furniture step first, then updates the
 * shelves or the store's list of units. SetMovingState withdraws the unit; Start and Place submit
 * it to the store for validation.
 */
#include "store/furniture/shelving_unit.h"

#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "store/furniture/shelf_set.h"
#include "store/hub/store_manager.h"
#include "store/stock/shelf.h"

namespace Velmora::Brimstall {

namespace {
void Validate(ShelvingUnit& unit) {
    if (StoreManager* store = StoreManager::Instance.get()) store->ValidateShelvingUnit(unit);
}
} // namespace

void ShelvingUnit::Awake() {
    Furniture::Awake();
    // `true` includes inactive shelves; leaving them out would shift the indices that saved
    // entries rely on.
    shelves = gameObject().GetComponentsInChildren<Shelf>(true);
    for (Shelf* shelf : shelves) shelf->ShelvingUnit = this;
}

void ShelvingUnit::Start() {
    Furniture::Start();
    Validate(*this);
}

void ShelvingUnit::Open(bool, bool) {}

void ShelvingUnit::Close(bool, bool) {}

void ShelvingUnit::SetMovingState(bool moving) {
    Furniture::SetMovingState(moving);
    shelf_set::ToggleInteraction(shelves, !moving);
    if (moving) {
        if (StoreManager* store = StoreManager::Instance.get()) store->UnregisterShelvingUnit(*this);
    }
}

void ShelvingUnit::Place() {
    Furniture::Place();
    // Also after a refused placing: customers skip a unit that is still moving.
    Validate(*this);
}

platform::Vector3 ShelvingUnit::Front() const { return shelf_set::Front(transform()); }

Shelf* ShelvingUnit::GetShelf() const { return shelf_set::PickStocked(shelves); }

void ShelvingUnit::RestoreProductsOnShelves(const platform::ClrList<ShelfData>& savedShelves) {
    keptBeyondShelves = shelf_set::Restore(shelves, savedShelves, gameObject().name());
}

// Kept entries follow the shelves, so with 3 shelves the first returns at index 3, where Restore
// again finds it beyond the last shelf.
std::optional<platform::ClrList<ShelfData>> ShelvingUnit::SavedShelves() const {
    platform::ClrList<ShelfData> saved;
    for (const Shelf* shelf : shelves) saved.Add(shelf->SavedStock());
    for (const ShelfData& kept : keptBeyondShelves) saved.Add(kept);
    return saved;
}

template <class T>
void ShelvingUnit::Describe(T& type) {
    type.template Base<Furniture>();
}

BRIM_REGISTER_TYPE(ShelvingUnit);

} // namespace Velmora::Brimstall
