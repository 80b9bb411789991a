#pragma once

namespace platform::testing {
class HeadlessWorld;
} // namespace platform::testing

namespace Velmora::Brimstall::testing {

// The shipped store scene loaded from the game's data, past its first two frames, with
// $100,000 in hand and both wings bought from it. False, with a message, when it does not load.
bool LoadStoreWithWings(platform::testing::HeadlessWorld& world);

} // namespace Velmora::Brimstall::testing
