#pragma once

#include <string>

namespace platform {
class World;
} // namespace platform

namespace Velmora::Brimstall {

// Grows the loaded store to one a long-time player might have: shelving units in rows across
// the floor up to `units` in all, and `boxes` closed boxes of cans stacked in two blocks on the floor.
// False, with the reason, when the store or its data is missing or more units are asked for
// than the floor has spots for.
bool CrowdStore(platform::World& world, int units, int boxes, std::string& error);
// Once the new units have their shelves (a frame after they came): every empty shelf stocked
// with a product of its section, and the walking mesh rebuilt round the units.
void StockEmptyShelves(platform::World& world);

} // namespace Velmora::Brimstall
