/*
 * Compares the player's height with lowestHeight in each late update and, once it is below, logs
 * the spot and moves the player to this object's own position and rotation.
 */
#include "store/player/fall_guard.h"

#include <cstdio>
#include <string>

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "store/player/player_controller.h"

namespace Velmora::Brimstall {

template <class T>
void FallGuard::Describe(T& type) {
    type.Field("lowestHeight", &FallGuard::lowestHeight);
}

BRIM_REGISTER_TYPE(FallGuard);

void FallGuard::LateUpdate() {
    PlayerController* player = PlayerController::Instance.get();
    if (!player) return;
    platform::Transform& body = player->transform();
    const platform::Vector3 at = body.position();
    if (at.y >= lowestHeight) return;
    char where[96];
    std::snprintf(where, sizeof where, "(%.1f, %.1f, %.1f)", at.x, at.y, at.z);
    platform::Debug::LogWarning(std::string("The player fell off the world at ") + where + "; back at the entrance");
    body.SetPositionAndRotation(transform().position(), transform().rotation());
    // Gravity adds to this velocity during the fall; kept, it would go on at the entrance.
    player->playerVelocity = {0, 0, 0};
}

} // namespace Velmora::Brimstall
