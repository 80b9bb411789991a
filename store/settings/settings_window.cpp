/*
 * Keeps three settings in step between their controls, the preferences and the audio mixer. Start
 * loads the stored values into the controls and the mixer, then attaches listeners; from then on a
 * slider change runs through its update method to Store, which writes the preference and sets the
 * mixer level. Open and a tap outside the panel show and hide the window, and GoHome hands over to
 * the registered scene loader.
 */
#include "store/settings/settings_window.h"

#include "platform/audio/audio_mixer.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/services/preferences.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "store/audio/audio_manager.h"
#include "store/hud/interact_message.h"
#include "store/seams/scene_requests.h"
#include "store/settings/volume_levels.h"

namespace Velmora::Brimstall {

namespace {
constexpr int kHomeScene = 1;
const platform::Color kBackdrop{0, 0, 0, 0.9f};
} // namespace

template <class T>
void SettingsWindow::Describe(T& type) {
    type.Field("mainPanel", &SettingsWindow::mainPanel)
        .Field("bgmSlider", &SettingsWindow::bgmSlider)
        .Field("sfxSlider", &SettingsWindow::sfxSlider)
        .Field("audioMixer", &SettingsWindow::audioMixer)
        .Field("interactMessageToggle", &SettingsWindow::interactMessageToggle)
        .Operation("Open", &SettingsWindow::Open)
        .Operation("GoHome", &SettingsWindow::GoHome);
}

BRIM_REGISTER_TYPE(SettingsWindow);

void SettingsWindow::Start() {
    started = true;
    if (!openedEarly) gameObject().SetActive(false);
    // Wherever the scene has the panel, it opens at its anchor.
    if (mainPanel) mainPanel->anchoredPosition = {0, 0};
    if (auto* backdrop = GetComponent<platform::Image>()) backdrop->color = kBackdrop;
    if (!audioMixer) platform::Debug::LogWarning(gameObject().name() + ": no audio mixer; the volume sliders change nothing you hear");
    Restore(bgmSlider.get(), kBGMVolumeKey, &SettingsWindow::UpdateBGMVolume);
    Restore(sfxSlider.get(), kSFXVolumeKey, &SettingsWindow::UpdateSFXVolume);
    if (platform::Toggle* toggle = interactMessageToggle.get()) {
        // A player who has not touched the switch has no key and gets hints.
        toggle->SetIsOn(platform::Preferences::GetInt(InteractMessage::kDisplayKey, 1) > 0);
        // Attached after SetIsOn, or starting the window could play a click.
        toggle->onValueChanged.AddListener(*this, [](bool on) {
            platform::Preferences::SetInt(InteractMessage::kDisplayKey, on ? 1 : 0);
            PlaySoundEffect(AudioID::Click);
        });
    }
}

// The key serves both as the preference's name and as the mixer parameter's, and the member
// pointer says which update the slider drives.
void SettingsWindow::Restore(platform::Slider* slider, const char* key, void (SettingsWindow::*update)(float)) {
    if (!slider) return;
    slider->SetValue(platform::Preferences::GetFloat(key, kDefaultVolume));
    // Reads the value back from the slider, so the mixer gets what the control shows.
    if (audioMixer) ApplyVolume(*audioMixer, key, slider->value());
    slider->onValueChanged.AddListener(*this, [this, update](float volume) { (this->*update)(volume); });
}

void SettingsWindow::Open() {
    // Set before activation, so that Start finds it whenever it runs.
    if (!started) openedEarly = true;
    gameObject().SetActive(true);
    PlaySoundEffect(AudioID::Click);
}

void SettingsWindow::GoHome() {
    if (ISceneRequests* loader = ISceneRequests::instance()) loader->LoadSceneNo(kHomeScene);
    else platform::Debug::LogWarning(gameObject().name() + ": no scene loader to take the player home");
}

void SettingsWindow::Store(const char* key, float volume) {
    platform::Preferences::SetFloat(key, volume);
    // Without a mixer the volume is still stored and takes effect at a later start that has one.
    if (audioMixer) ApplyVolume(*audioMixer, key, volume);
}

void SettingsWindow::UpdateBGMVolume(float volume) { Store(kBGMVolumeKey, volume); }
void SettingsWindow::UpdateSFXVolume(float volume) { Store(kSFXVolumeKey, volume); }

void SettingsWindow::OnPointerClick(const platform::PointerEventData& pointer) {
    // With no panel set, a tap anywhere on the layer closes the window.
    if (mainPanel && mainPanel->ContainsScreenPoint(pointer.position)) return;
    gameObject().SetActive(false);
    PlaySoundEffect(AudioID::Click);
}

} // namespace Velmora::Brimstall
