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
// Refills the shelves from a saved record; entries that name no shelf or no known product are
// skipped with a warning, empty entries leave their shelf empty.
void Restore(const std::vector<Shelf*>& shelves, const platform::ClrList<ShelfData>& saved, const std::string& owner);
void ToggleInteraction(const std::vector<Shelf*>& shelves, bool enabled);

} // namespace shelf_set
} // namespace Velmora::Brimstall
