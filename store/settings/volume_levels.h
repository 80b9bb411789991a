#pragma once

namespace platform {
class AudioMixer;
}

namespace Velmora::Brimstall {

// The player's music and effect volumes: slider positions kept in the preferences under the
// names of the mixer parameters they drive.
inline constexpr const char* kBGMVolumeKey = "BGM Volume";
inline constexpr const char* kSFXVolumeKey = "SFX Volume";
inline constexpr float kDefaultVolume = 0.8f;

// A linear volume (1 = full) as mixer decibels: -80 dB, silence, for none at all.
float VolumeToDecibels(float volume);
// Sets the mixer parameter to the volume's level; a warning when the mixer has no such parameter.
void ApplyVolume(platform::AudioMixer& mixer, const char* parameter, float volume);
// Sets both parameters from the stored volumes, so that the player's levels hold from the first
// sound on; stores nothing.
void ApplyStoredVolumes(platform::AudioMixer& mixer);

} // namespace Velmora::Brimstall
