#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/object.h"
#include "platform/math/math.h"

namespace platform {

class AudioClip;
class AudioListener;
class AudioSource;
class World;

// One line of the play log: a sound that started.
struct AudioPlay {
    long frame;
    // Real time of the world when it started.
    double time;
    std::string source;
    std::string clip;
    float volume;
    float pitch;
    bool loop;
    bool oneShot;
};

// The sounds of one world. Headless it is silent, but everything is kept: what plays, for how
// long, how loud, and a log of every start. With the device open it also plays them, synced
// at the end of each frame (volumes of that frame, sounds started during it).
class AudioService {
public:
    explicit AudioService(World& world) : world_(world) {}
    ~AudioService();
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    static AudioService& Of(World& world);

    const std::vector<AudioPlay>& plays() const { return plays_; }
    // Sounds playing or paused now.
    int voiceCount() const;

    // With `oneShot` false it replaces the source's Play sound.
    void Play(AudioSource& source, AudioClip& clip, float volumeScale, bool oneShot);
    void Stop(const AudioSource& source);
    void SetPaused(const AudioSource& source, bool paused);
    bool IsPlaying(const AudioSource& source) const;
    float PlayPosition(const AudioSource& source) const;

    // The listener 3D sounds are heard from; clearing one that is not current does nothing.
    void SetListener(AudioListener* listener);
    void ClearListener(const AudioListener* listener);
    // False while the world has no listener.
    bool ListenerPosition(Vector3& position) const;

private:
    struct Voice {
        Handle<AudioSource> source;
        Handle<AudioClip> clip;
        double length;
        float scale;
        float pitch;
        bool loop;
        bool oneShot;
        bool paused = false;
        // Clip seconds played before `since`, and the clock when it last resumed.
        double played = 0;
        double since = 0;
        bool onDevice = false;
        bool devicePaused = false;
        DeviceVoice device{};
    };

    double Now() const;
    double Position(const Voice& voice) const;
    bool Over(const Voice& voice) const;
    void Update();

    World& world_;
    std::vector<Voice> voices_;
    std::vector<AudioPlay> plays_;
    Handle<AudioListener> listener_;
};

} // namespace platform
