#pragma once

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace Velmora::Brimstall {

// One loader of a kind serves the whole run: a later copy removes its own object and says so
// by returning false; the first is kept across scene loads.
template <class Loader>
bool MakeSingleLoader(Loader& self) {
    if (Loader::instance && Loader::instance.get() != &self) {
        self.world().Destroy(&self.gameObject());
        return false;
    }
    Loader::instance = &self;
    self.world().DontDestroyOnLoad(self.gameObject());
    return true;
}

} // namespace Velmora::Brimstall
