/*
 * Keeps a list of sounding voices by the clock alone, so that playback state is the same with or
 * without a sound device. Play, Stop and SetPaused change the list at once; Update, hooked to the
 * draw phase, removes ended voices and then brings the device in line with the rest. Positions are
 * computed from the world's unscaled time when asked for, not counted up per frame.
 */
#include "platform/audio/audio_service.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace platform {

namespace {
// Half a microsecond of slack, as the step sequences have.
constexpr double kSlack = 5e-7;
// Pitch 0 would never end a sound.
constexpr float kLowestPitch = 0.01f;
} // namespace

// The device is shared by the process, so sounds of this world would play on after it if they were
// not halted here.
AudioService::~AudioService() {
    for (const Voice& v : voices_) AudioDevice::Halt(v.device);
}

// Made on first request; the frame hook is added only then, so Update runs once per draw phase.
AudioService& AudioService::Of(World& world) {
    if (AudioService* existing = world.service<AudioService>()) return *existing;
    AudioService& service = world.AddService(std::make_shared<AudioService>(world));
    world.AddFrameHook(FramePhase::Draw, [&service](float) { service.Update(); });
    return service;
}

double AudioService::Now() const { return world_.time().unscaledTime; }

// Clip seconds, not real ones: a voice started 2 s ago at pitch 1.5 stands at 3. While paused only
// `played` counts.
double AudioService::Position(const Voice& voice) const {
    return voice.played + (voice.paused ? 0 : (Now() - voice.since) * voice.pitch);
}

// A voice also ends when its source or clip is gone. A looping one does not end by time.
bool AudioService::Over(const Voice& voice) const {
    if (!voice.source || !voice.clip) return true;
    return !voice.loop && Position(voice) + kSlack >= voice.length;
}

void AudioService::Play(AudioSource& source, AudioClip& clip, float volumeScale, bool oneShot) {
    if (!oneShot) {
        for (Voice& v : voices_) {
            // Halted before the entry is erased, since the entry holds the only handle to the
            // sound on the device.
            if (!v.oneShot && v.source == &source) AudioDevice::Halt(v.device);
        }
        std::erase_if(voices_, [&](const Voice& v) { return !v.oneShot && v.source == &source; });
    }
    // Pitch is fixed at the start: changing the source's pitch later does not affect this voice.
    const float pitch = std::max(kLowestPitch, source.pitch);
    const bool loop = !oneShot && source.loop;
    Voice voice{.source = &source,
                .clip = &clip,
                .length = clip.length(),
                .scale = volumeScale,
                .pitch = pitch,
                .loop = loop,
                .oneShot = oneShot,
                .since = Now()};
    voices_.push_back(voice);
    plays_.push_back({world_.time().frameCount, Now(), source.gameObject().name(), clip.name(),
                      source.effectiveVolume(volumeScale), pitch, loop, oneShot});
}

void AudioService::Stop(const AudioSource& source) {
    for (const Voice& v : voices_) {
        if (v.source == &source) AudioDevice::Halt(v.device);
    }
    std::erase_if(voices_, [&](const Voice& v) { return v.source == &source; });
}

void AudioService::SetPaused(const AudioSource& source, bool paused) {
    for (Voice& v : voices_) {
        if (v.source != &source || v.paused == paused || Over(v)) continue;
        // The position must be taken while `since` and `paused` still have their old values. On
        // resuming, `since` moves to now, so the time spent paused is not counted.
        v.played = Position(v);
        v.since = Now();
        v.paused = paused;
    }
}

bool AudioService::IsPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source == &source && !v.paused && !Over(v); });
}

float AudioService::PlayPosition(const AudioSource& source) const {
    for (const Voice& v : voices_) {
        if (v.oneShot || v.source != &source || Over(v)) continue;
        const double at = Position(v);
        // A loop's position grows without wrapping: at 5 s of a 2 s clip this gives 1. The length
        // check keeps fmod from dividing by zero.
        return static_cast<float>(v.loop && v.length > 0 ? std::fmod(at, v.length) : at);
    }
    return 0;
}

void AudioService::SetListener(AudioListener* listener) { listener_ = listener; }

void AudioService::ClearListener(const AudioListener* listener) {
    // If a second listener was enabled after this one, it stays current.
    if (listener_ == listener) listener_.reset();
}

bool AudioService::ListenerPosition(Vector3& position) const {
    const AudioListener* listener = listener_.get();
    if (!listener || !listener->isActiveAndEnabled()) return false;
    position = listener->transform().position();
    return true;
}

int AudioService::voiceCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [this](const Voice& v) { return !Over(v); }));
}

void AudioService::Update() {
    for (const Voice& v : voices_) {
        if (Over(v)) AudioDevice::Halt(v.device);
    }
    // After this each voice left has a live source and clip, which the loop below relies on.
    std::erase_if(voices_, [this](const Voice& v) { return Over(v); });
    if (!AudioDevice::IsOpen()) return;
    for (Voice& v : voices_) {
        const float volume = v.source->effectiveVolume(v.scale);
        if (!v.onDevice) {
            // Set whether or not a channel is free, so the start is tried once; a voice that gets
            // none stays silent but still runs its time.
            v.onDevice = true;
            v.device = AudioDevice::Start(*v.clip, v.pitch, v.loop, volume);
        }
        AudioDevice::SetVolume(v.device, volume);
        // Comes after the start, so a sound paused in the very frame it began is started and then
        // paused here.
        if (v.devicePaused != v.paused) {
            v.devicePaused = v.paused;
            AudioDevice::SetPaused(v.device, v.paused);
        }
    }
}

} // namespace platform
