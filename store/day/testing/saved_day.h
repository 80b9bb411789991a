#pragma once

#include "platform/testing/headless_world.h"

namespace Velmora::Brimstall::testing {

// Writes a new game saved on the given day at the given minute and loads the shipped store
// scene from it; false when the save or the scene fails.
bool LoadStoreAt(platform::testing::HeadlessWorld& world, int day, int minute);

} // namespace Velmora::Brimstall::testing
