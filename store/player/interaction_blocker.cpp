/*
 * Puts the blocker on the configured layer and hides the interact button when the aim reaches it.
 */
#include "store/player/interaction_blocker.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "store/hud/ui_manager.h"
#include "store/state/game_config.h"
#include "store/state/layer_mask_extensions.h"

namespace Velmora::Brimstall {

void InteractionBlocker::Awake() {
    const GameConfig* config = GameConfig::Instance();
    // Without a config the layer is -1, and the object keeps its own.
    const int layer = config ? LayerMaskExtensions::ToSingleLayer(config->InteractableLayer()) : -1;
    if (layer >= 0) gameObject().setLayer(layer);
}

void InteractionBlocker::OnFocused() {
    // Works because the controller shows the button before it calls OnFocused.
    if (UIManager* ui = UIManager::Instance.get()) ui->ToggleInteractButton(false);
}

void InteractionBlocker::OnOutline() { platform::Debug::Log("1"); }

void InteractionBlocker::OffOutline() { platform::Debug::Log("1"); }

BRIM_REGISTER_TYPE(InteractionBlocker);

} // namespace Velmora::Brimstall
