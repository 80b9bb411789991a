#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_events.h"

namespace platform {
class AudioMixer;
class RectTransform;
class Slider;
class Toggle;
} // namespace platform

namespace Velmora::Brimstall {

// The modal settings on their full-screen layer: the music and effect volumes, which drive the
// mixer and are stored at once, the hint-line switch, and the way home. A tap beside the panel
// closes it; taps on the panel between its controls reach this layer too and change nothing.
class SettingsWindow : public platform::Component, public platform::PointerClickHandler {
public:
    // The visible panel.
    platform::Handle<platform::RectTransform> mainPanel;
    platform::Handle<platform::Slider> bgmSlider;
    platform::Handle<platform::Slider> sfxSlider;
    platform::AudioMixer* audioMixer = nullptr;
    platform::Handle<platform::Toggle> interactMessageToggle;

    // Hides the window (its object starts active) and restores the controls and the mixer from
    // the preferences before any listener is added, so that restoring stores nothing.
    void Start() override;

    void Open();
    // Saves nothing first: the game saves on pause and quit.
    void GoHome();
    void UpdateBGMVolume(float volume);
    void UpdateSFXVolume(float volume);
    void OnPointerClick(const platform::PointerEventData& pointer) override;

    template <class T>
    static void Describe(T& type);

private:
    void Restore(platform::Slider* slider, const char* key, void (SettingsWindow::*update)(float));
    void Store(const char* key, float volume);

    // Opened before its start step (its object was inactive in the scene): the step leaves it shown.
    bool openedEarly = false;
    bool started = false;
};

} // namespace Velmora::Brimstall
