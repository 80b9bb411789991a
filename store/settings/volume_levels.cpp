/*
 * Turns slider volumes into decibels and sets them on the mixer, one at a time or both from the
 * preferences.
 */
#include "store/settings/volume_levels.h"

#include <cmath>
#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/core/log.h"
#include "platform/services/preferences.h"

namespace Velmora::Brimstall {

namespace {
constexpr float kSilentDecibels = -80;
}

// Volume 1 gives 0 decibels and 0.5 about -6; zero and below have no logarithm, so they take the
// floor.
float VolumeToDecibels(float volume) { return volume > 0 ? 20 * std::log10(volume) : kSilentDecibels; }

void ApplyVolume(platform::AudioMixer& mixer, const char* parameter, float volume) {
    if (!mixer.SetFloat(parameter, VolumeToDecibels(volume)))
        platform::Debug::LogWarning("The audio mixer exposes no '" + std::string(parameter) + "'; that volume stays as designed");
}

void ApplyStoredVolumes(platform::AudioMixer& mixer) {
    for (const char* key : {kBGMVolumeKey, kSFXVolumeKey}) ApplyVolume(mixer, key, platform::Preferences::GetFloat(key, kDefaultVolume));
}

} // namespace Velmora::Brimstall
