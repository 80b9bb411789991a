#pragma once

#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/serialization/clr_list.h"
#include "store/state/game_data.h"

namespace platform {
class Transform;
}

namespace Velmora::Brimstall {

class Shelf;

// What shelving units and decorations share about the shelves they carry.
namespace shelf_set {

// One local unit ahead of the piece: where shoppers stand.
platform::Vector3 Front(const platform::Transform& piece);
// A random shelf with models on it, or none.
Shelf* PickStocked(const std::vector<Shelf*>& shelves);
// Refills the shelves from a saved record; empty entries leave their shelf empty. Stock of a
// product the catalogue lacks is kept by its shelf, with a warning; the entries past the last
// shelf are given back, with a warning when they hold stock, for the piece to save again.
std::vector<ShelfData> Restore(const std::vector<Shelf*>& shelves, const platform::ClrList<ShelfData>& saved,
                               const std::string& owner);
void ToggleInteraction(const std::vector<Shelf*>& shelves, bool enabled);

} // namespace shelf_set
} // namespace Velmora::Brimstall
