/*
 * Passes hint texts to the HUD's message line, which is looked up afresh on each call, so calls
 * made while no HUD stands do nothing.
 */
#include "store/storefront/hint_line.h"

#include "store/hud/interact_message.h"
#include "store/hud/ui_manager.h"

namespace Velmora::Brimstall::hint_line {

namespace {
InteractMessage* Line() {
    const UIManager* ui = UIManager::Instance.get();
    return ui ? ui->InteractMessage().get() : nullptr;
}
} // namespace

void Display(const std::string& text) {
    if (InteractMessage* line = Line()) line->Display(text);
}

void Hide() {
    if (InteractMessage* line = Line()) line->Hide();
}

} // namespace Velmora::Brimstall::hint_line
