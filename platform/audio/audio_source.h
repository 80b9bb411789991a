#pragma once

#include <vector>

#include "platform/audio/audio_rolloff.h"
#include "platform/core/component.h"

namespace platform {

class AudioClip;
class AudioMixerGroup;

// Plays clips into a mixer group. One clip at a time through Play (restarting it), any
// number of overlapping one-shots besides. The clock is real time, the same in both
// backends: a clip that does not loop has played once its length over its pitch has passed.
// Pitch and loop are taken when a sound starts; volume, mute and the mixer count always.
class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    AudioMixerGroup* outputAudioMixerGroup = nullptr;
    // 0 plays the same everywhere; 1 is fully 3D, fading with the distance to the listener
    // and silent while the world has none.
    float spatialBlend = 0;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1;
    float maxDistance = 500;
    std::vector<RolloffKey> customRolloff;

    void Play();
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
    // Ends every sound of the source.
    void Stop();
    void Pause();
    void UnPause();
    // Some sound of the source is playing and not paused.
    bool isPlaying() const;
    // Seconds into the clip started by Play.
    float time() const;
    // How loud it comes out: its volume, the scale, its mixer group and the group's parents
    // and, for a 3D sound, its distance from the listener.
    float effectiveVolume(float volumeScale = 1) const;
    // The factor the distance from the listener gives, blended by `spatialBlend`.
    float spatialGain() const;

    void OnEnable() override;
    void OnDisable() override;

    template <class T>
    static void Describe(T& type);

private:
    bool CanPlay() const;
};

} // namespace platform
