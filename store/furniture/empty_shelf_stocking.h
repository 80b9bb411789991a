#pragma once

namespace platform {
class World;
} // namespace platform

namespace Velmora::Brimstall {

// Fills every empty shelf of the store's units to the brim with a product of the unit's
// section (one that has a model to show), as a morning's restocking would. For the tools that
// set a store up to measure or play through, and for tests.
void StockEveryEmptyShelf(platform::World& world);

} // namespace Velmora::Brimstall
