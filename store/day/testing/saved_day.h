#pragma once

#include "platform/testing/headless_world.h"

namespace Velmora::Brimstall::testing {

// Writes a new game saved on the given day at the given minute and loads the shipped store
// scene from it; false when the save or the scene fails.
bool LoadStoreAt(platform::testing::HeadlessWorld& world, int day, int minute);

// Puts the loaded store's hub in the night after its summary, so that it leaves the clock
// and the music alone: for tests of the clock and what follows it.
void LeaveTheNightToTheClock();

} // namespace Velmora::Brimstall::testing
