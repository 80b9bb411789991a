/*
 * Puts the HUD away and holds the player when the panel is enabled, and undoes both when it is
 * disabled.
 */
#include "seasonpass/views/full_screen_panel.h"

#include "platform/core/type_builder.h"
#include "store/hud/ui_manager.h"

namespace Orrindale {

using Velmora::Brimstall::UIManager;

void FullScreenPanel::OnEnable() {
    if (UIManager* hud = UIManager::Instance.get(); hud && hud->HudShown()) {
        hud->ToggleHud(false);
        // Remembered so that closing does not bring up a HUD that was already hidden.
        hidHud = true;
    }
    heldPlayer.Take();
}

void FullScreenPanel::OnDisable() {
    if (UIManager* hud = UIManager::Instance.get(); hud && hidHud) hud->ToggleHud(true);
    hidHud = false;
    heldPlayer.Release();
}

BRIM_REGISTER_TYPE(FullScreenPanel);

} // namespace Orrindale
