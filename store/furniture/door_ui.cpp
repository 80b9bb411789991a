#include "store/furniture/door_ui.h"

#include "store/audio/audio_manager.h"
#include "store/hud/ui_manager.h"

namespace Velmora::Brimstall::door_ui {

void HideOpenAndCloseButtons() {
    if (UIManager* ui = UIManager::Instance.get()) {
        ui->ToggleCloseButton(false);
        ui->ToggleOpenButton(false);
    }
}

void Play(AudioID sound) {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlaySFX(sound);
}

} // namespace Velmora::Brimstall::door_ui
