#pragma once

#include "store/state/game_data.h"

namespace Velmora::Brimstall::testing {

// A store far larger than a player builds: 500 shelving units of 4 stocked shelves, 1,000 boxes,
// 200 custom prices and 300 licensed products.
GameData LargeStore();

} // namespace Velmora::Brimstall::testing
