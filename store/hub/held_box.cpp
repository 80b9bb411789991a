/*
 * Finds the box in the player's hands by searching below the hold point, and tests a given box by
 * climbing its parents. Without a player or a hold point, nothing is held.
 */
#include "store/hub/held_box.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "store/player/player_controller.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall {

namespace {
platform::Transform* PlayerHands() {
    PlayerController* player = PlayerController::Instance.get();
    return player ? player->HoldPoint() : nullptr;
}
} // namespace

Box* HeldBox() {
    platform::Transform* hands = PlayerHands();
    return hands ? hands->gameObject().GetComponentInChildren<Box>() : nullptr;
}

bool IsHeld(const Box& box) {
    const platform::Transform* hands = PlayerHands();
    if (!hands) return false;
    // Starts at the parent and goes up the whole chain, so a box nested deeper under the hands
    // counts too.
    for (const platform::Transform* t = box.transform().parent(); t; t = t->parent()) {
        if (t == hands) return true;
    }
    return false;
}

} // namespace Velmora::Brimstall
