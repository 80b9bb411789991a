#include "seasonpass/views/full_screen_panel.h"

#include "platform/core/type_builder.h"
#include "store/hud/ui_manager.h"

namespace Orrindale {

using Velmora::Brimstall::PlayerController;
using Velmora::Brimstall::UIManager;

void FullScreenPanel::OnEnable() {
    if (UIManager* hud = UIManager::Instance.get(); hud && hud->HudShown()) {
        hud->ToggleHud(false);
        hidHud = true;
    }
    PlayerController* player = PlayerController::Instance.get();
    if (!player || player->CurrentState == State::Busy) return;
    heldFrom = player->CurrentState;
    player->CurrentState = State::Busy;
}

void FullScreenPanel::OnDisable() {
    if (UIManager* hud = UIManager::Instance.get(); hud && hidHud) hud->ToggleHud(true);
    hidHud = false;
    const std::optional<State> found = heldFrom;
    heldFrom.reset();
    PlayerController* player = PlayerController::Instance.get();
    // Whatever set the player to something else while the panel was open keeps it.
    if (found && player && player->CurrentState == State::Busy) player->CurrentState = *found;
}

BRIM_REGISTER_TYPE(FullScreenPanel);

} // namespace Orrindale
