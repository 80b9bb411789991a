/*
 * Passes the aim's outline events on to the shared outline switch, and on focus turns the HUD's
 * interact button off, or does nothing without a UI manager.
 */
#include "store/stock/trash_can.h"

#include "platform/core/type_builder.h"
#include "store/hud/ui_manager.h"

namespace Velmora::Brimstall {

void TrashCan::OnFocused() {
    if (UIManager* ui = UIManager::Instance.get()) ui->ToggleInteractButton(false);
}

void TrashCan::OnOutline() {
    SetOutlineShown(true);
}

void TrashCan::OffOutline() {
    SetOutlineShown(false);
}

template <class T>
void TrashCan::Describe(T& type) {
    type.template Base<::InteractionProperties>();
}

BRIM_REGISTER_TYPE(TrashCan);

} // namespace Velmora::Brimstall
