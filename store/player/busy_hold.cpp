#include "store/player/busy_hold.h"

namespace Velmora::Brimstall {

using State = PlayerController::State;

void PlayerBusyHold::Take() {
    if (taken()) return;
    PlayerController* player = PlayerController::Instance.get();
    if (!player || player->CurrentState == State::Busy) return;
    player_ = player;
    heldFrom_ = player->CurrentState;
    player->CurrentState = State::Busy;
}

void PlayerBusyHold::Release() {
    const std::optional<State> found = heldFrom_;
    heldFrom_.reset();
    // Only the player it was taken from: a new scene's player is not ours to set.
    PlayerController* player = player_.get();
    player_.reset();
    if (found && player && player->CurrentState == State::Busy) player->CurrentState = *found;
}

} // namespace Velmora::Brimstall
