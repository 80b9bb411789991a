#pragma once

namespace Velmora::Brimstall {

// The developer's money and experience keys. The shipped game ignores them: they work in a
// developer build (the Debug build type) and while the in-game log console is switched on.
class DeveloperKeys {
public:
    static bool DeveloperBuild();
    static bool On();
};

} // namespace Velmora::Brimstall
