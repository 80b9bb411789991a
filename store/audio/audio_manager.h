#pragma once

#include <map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "store/audio/audio_data.h"

namespace platform {
class AudioClip;
class AudioMixer;
class AudioSource;
} // namespace platform

namespace Velmora::Brimstall {

// The game's one sound player, alive from the first scene that holds one to the end: music on
// one source, changed with fades, and overlapping one-shot effects on another, by clip or by
// id. A copy in a later scene removes itself, so the first one's settings stay.
class AudioManager : public platform::Component {
public:
    // Reads as none once it is gone.
    static inline platform::Handle<AudioManager> Instance;

    platform::Handle<platform::AudioSource> BGMPlayer;
    platform::Handle<platform::AudioSource> SFXPlayer;
    // Seconds of each music fade.
    float fadeDuration = 0.75f;
    std::vector<AudioData> SFXList;
    // The game's mixer: the player's stored volumes are set on it as the first manager wakes,
    // before any scene's settings window exists.
    platform::AudioMixer* audioMixer = nullptr;

    // Fades the music out, starts the clip and fades it in; nothing when it is the clip last
    // asked for.
    void PlayBGM(platform::AudioClip* clip, bool loop = true, bool fade = true);
    void PlayNightBGM(platform::AudioClip* clip, bool loop = true, bool fade = true);
    // Fades the music out and stops it.
    void StopBGM();
    void StopNightBGM();
    void PlaySFX(platform::AudioClip* clip, bool pauseBGM = false);
    // Nothing when the effect list has no such id.
    void PlaySFX(AudioID id, bool pauseBGM = false);

    // The clip last asked for; none after a stop.
    platform::AudioClip* CurrentBGM() const { return currentBGM; }
    float OriginalBGMVolume() const { return originalBGMVolume; }

    void Awake() override;

    template <class T>
    static void Describe(T& type);

private:
    platform::Routine SwitchBGM(platform::AudioClip* clip, bool loop, bool fade);
    platform::Routine FadeOutAndStop();
    platform::Routine ResumeBGMAfter(float seconds);
    void BuildLookup();

    std::map<AudioID, AudioData> SFXLookup;
    platform::AudioClip* currentBGM = nullptr;
    float originalBGMVolume = 1;
};

// Plays the effect on the game's sound player; nothing while there is none.
void PlaySoundEffect(AudioID id);

} // namespace Velmora::Brimstall
