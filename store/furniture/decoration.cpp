/*
 * Lets a movable piece of furniture carry shelves. Awake gathers them once, and the later calls
 * hand that list to the shared shelf_set helpers, so before Awake they work on an empty list.
 */
#include "store/furniture/decoration.h"

#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "store/furniture/shelf_set.h"
#include "store/stock/shelf.h"

namespace Velmora::Brimstall {

void Decoration::Awake() {
    Furniture::Awake();
    shelves = gameObject().GetComponentsInChildren<Shelf>(true);
}

// There are no doors to move, so opening and closing leave isOpen as it was.
void Decoration::Open(bool, bool) {}

void Decoration::Close(bool, bool) {}

void Decoration::SetMovingState(bool moving) {
    Furniture::SetMovingState(moving);
    // The shelves take no interaction while the piece is carried, and get it back when it is
    // placed.
    shelf_set::ToggleInteraction(shelves, !moving);
}

platform::Vector3 Decoration::Front() const { return shelf_set::Front(transform()); }

Shelf* Decoration::GetShelf() const { return shelf_set::PickStocked(shelves); }

void Decoration::RestoreProductsOnShelves(const platform::ClrList<ShelfData>& savedShelves) {
    shelf_set::Restore(shelves, savedShelves, gameObject().name());
}

template <class T>
void Decoration::Describe(T& type) {
    type.template Base<Furniture>();
}

BRIM_REGISTER_TYPE(Decoration);

} // namespace Velmora::Brimstall
