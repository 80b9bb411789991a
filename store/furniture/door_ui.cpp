/*
 * Switches off both door buttons on the HUD, or does nothing without a UI manager.
 */
#include "store/furniture/door_ui.h"

#include "store/hud/ui_manager.h"

namespace Velmora::Brimstall::door_ui {

void HideOpenAndCloseButtons() {
    if (UIManager* ui = UIManager::Instance.get()) {
        ui->ToggleCloseButton(false);
        ui->ToggleOpenButton(false);
    }
}

} // namespace Velmora::Brimstall::door_ui
