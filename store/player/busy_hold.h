#pragma once

#include <optional>

#include "platform/core/object.h"
#include "store/player/player_controller.h"

namespace Velmora::Brimstall {

// Holds the player busy (neither walking nor looking) while something covers the store, and
// gives back the state it found. A player busy already is left alone, and whatever set the
// player to something else meanwhile keeps it.
class PlayerBusyHold {
public:
    void Take();
    void Release();
    bool taken() const { return heldFrom_.has_value(); }

private:
    platform::Handle<PlayerController> player_;
    std::optional<PlayerController::State> heldFrom_;
};

} // namespace Velmora::Brimstall
