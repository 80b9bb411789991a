/*
 * Holds the playback settings of one object and passes its commands to the world's AudioService,
 * which keeps the actual voices. The source itself stores no playing state, so isPlaying and time
 * ask the service. In return the service calls effectiveVolume at each start, and on every frame
 * while the device is open, so volume, mute, group and distance changes are heard while a sound
 * plays.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_service.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"

namespace platform {

template <class T>
void AudioSource::Describe(T& type) {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("rolloffMode", &AudioSource::rolloffMode)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("customRolloff", &AudioSource::customRolloff)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause);
}
BRIM_REGISTER_TYPE(AudioSource);

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning("Cannot play a disabled audio source on '" + gameObject().name() + "'");
    return false;
}

void AudioSource::Play() {
    // The clip is tested first, so a source without one does nothing, without a warning even when
    // disabled.
    if (clip && CanPlay()) AudioService::Of(world()).Play(*this, *clip, 1, false);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::LogWarning("PlayOneShot was called without a clip on '" + gameObject().name() + "'");
        return;
    }
    // One-shots add a voice and leave the source's Play sound and earlier one-shots running.
    if (CanPlay()) AudioService::Of(world()).Play(*this, *oneShot, volumeScale, true);
}

void AudioSource::Stop() { AudioService::Of(world()).Stop(*this); }
// Affects every voice the source has now, one-shots included; a sound started afterwards is not
// paused.
void AudioSource::Pause() { AudioService::Of(world()).SetPaused(*this, true); }
void AudioSource::UnPause() { AudioService::Of(world()).SetPaused(*this, false); }
bool AudioSource::isPlaying() const { return AudioService::Of(world()).IsPlaying(*this); }
float AudioSource::time() const { return AudioService::Of(world()).PlayPosition(*this); }

// The factors multiply: volume 0.5 in a group at -20 dB, with no 3D blend, gives 0.5 x 0.1 = 0.05.
// A loud group can take it above 1, which the device clamps.
float AudioSource::effectiveVolume(float volumeScale) const {
    if (mute) return 0;
    const float group = outputAudioMixerGroup ? outputAudioMixerGroup->gain() : 1.0f;
    return std::max(0.0f, volume) * volumeScale * group * spatialGain();
}

float AudioSource::spatialGain() const {
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (blend <= 0) return 1;
    Vector3 listener;
    // Stays 0 when the world has no active listener, so a fully 3D source is silent then, while
    // the 2D share is still heard.
    float distant = 0;
    if (AudioService::Of(world()).ListenerPosition(listener)) {
        distant = RolloffGain(rolloffMode, minDistance, maxDistance, customRolloff,
                              Distance(transform().position(), listener));
    }
    // Mixes the unfaded and the faded sound: blend 0.5 with a distance factor of 0.25 gives 0.5 +
    // 0.125 = 0.625.
    return (1 - blend) + blend * distant;
}

// Runs on each enabling, not just the first, so the clip starts again from its beginning.
void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// Drops one-shots too, so nothing of a disabled source sounds on.
void AudioSource::OnDisable() { Stop(); }

} // namespace platform
