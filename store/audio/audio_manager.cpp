/*
 * Plays music on one source and one-shot effects on another. Awake claims Instance, notes the
 * music source's volume as the level that fades return to, and builds the table that turns an id
 * into a clip. The music calls return at once and leave the fading to coroutines that share
 * BGMPlayer and currentBGM. A later request does not cancel a running coroutine, so the order of
 * calls decides the result.
 */
#include "store/audio/audio_manager.h"

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_fade.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "store/settings/volume_levels.h"

namespace Velmora::Brimstall {

template <class T>
void AudioManager::Describe(T& type) {
    type.Field("BGMPlayer", &AudioManager::BGMPlayer)
        .Field("SFXPlayer", &AudioManager::SFXPlayer)
        .Field("fadeDuration", &AudioManager::fadeDuration)
        .Field("SFXList", &AudioManager::SFXList)
        .Field("audioMixer", &AudioManager::audioMixer);
}

BRIM_REGISTER_TYPE(AudioManager);

void AudioManager::Awake() {
    if (Instance) {
        // A later copy leaves here, before it touches the stored volumes or replaces Instance.
        world().Destroy(&gameObject());
        return;
    }
    Instance = this;
    world().DontDestroyOnLoad(gameObject());
    // Has to be read before the first fade, which would leave a lower value to be taken as the
    // normal level.
    if (BGMPlayer)
        originalBGMVolume = BGMPlayer->volume;
    else
        platform::Debug::LogWarning("AudioManager: no music source is set; music stays silent");
    if (!SFXPlayer) platform::Debug::LogWarning("AudioManager: no effect source is set; effects stay silent");
    if (audioMixer) ApplyStoredVolumes(*audioMixer);
    else platform::Debug::LogWarning("AudioManager: no audio mixer is set; the stored volumes wait for a settings window");
    BuildLookup();
}

void AudioManager::BuildLookup() {
    for (const AudioData& entry : SFXList) {
        // emplace keeps the entry already there and returns false in second, so only a duplicate
        // gets past this line.
        if (SFXLookup.emplace(entry.id, entry).second) continue;
        const auto& names = platform::EnumNames<AudioID>::names;
        // A negative id becomes a huge index here, so it fails the size test like one that is too
        // large and is printed as a number.
        const auto index = static_cast<std::size_t>(entry.id);
        const std::string name =
            index < names.size() ? std::string(names[index]) : std::to_string(static_cast<int>(entry.id));
        platform::Debug::LogWarning("AudioManager: the effect list holds " + name +
                                    " more than once; the first entry plays");
    }
}

void AudioManager::PlayBGM(platform::AudioClip* clip, bool loop, bool fade) {
    // Compares with the clip last asked for, not the one on the source, so a repeat during the
    // fade out is dropped too.
    if (!clip || clip == currentBGM) return;
    currentBGM = clip;
    StartCoroutine(SwitchBGM(clip, loop, fade));
}

void AudioManager::PlayNightBGM(platform::AudioClip* clip, bool loop, bool fade) { PlayBGM(clip, loop, fade); }

platform::Routine AudioManager::SwitchBGM(platform::AudioClip* clip, bool loop, bool fade) {
    if (fade && BGMPlayer) co_await platform::FadeVolume(*BGMPlayer, 0, fadeDuration).WaitForCompletion();
    // Read again after the wait, since the source may have been destroyed during the fade.
    platform::AudioSource* player = BGMPlayer.get();
    if (!player) co_return;
    player->clip = clip;
    player->loop = loop;
    player->Play();
    // Without a fade the volume stays as it was, even if an earlier fade left it at 0.
    if (fade) co_await platform::FadeVolume(*player, originalBGMVolume, fadeDuration).WaitForCompletion();
}

void AudioManager::StopBGM() { StartCoroutine(FadeOutAndStop()); }

void AudioManager::StopNightBGM() { StopBGM(); }

platform::Routine AudioManager::FadeOutAndStop() {
    if (BGMPlayer) co_await platform::FadeVolume(*BGMPlayer, 0, fadeDuration).WaitForCompletion();
    if (platform::AudioSource* player = BGMPlayer.get()) {
        player->Stop();
        player->clip = nullptr;
    }
    // Cleared only after the fade: until then a request for the same clip is ignored, and a
    // different clip asked for meanwhile loses its record here.
    currentBGM = nullptr;
}

void AudioManager::PlaySFX(platform::AudioClip* clip, bool pauseBGM) {
    if (!clip) return;
    if (pauseBGM && BGMPlayer) {
        BGMPlayer->Pause();
        StartCoroutine(ResumeBGMAfter(clip->length()));
    }
    if (SFXPlayer) SFXPlayer->PlayOneShot(clip);
}

platform::Routine AudioManager::ResumeBGMAfter(float seconds) {
    co_await platform::WaitForSeconds{seconds};
    platform::AudioSource* player = BGMPlayer.get();
    if (!player) co_return;
    // Silenced before it resumes, so the music comes back from 0 and not with a jump. The fade is
    // not awaited because nothing follows it.
    player->volume = 0;
    player->UnPause();
    platform::FadeVolume(*player, originalBGMVolume, fadeDuration);
}

void AudioManager::PlaySFX(AudioID id, bool pauseBGM) {
    const auto found = SFXLookup.find(id);
    if (found != SFXLookup.end()) PlaySFX(found->second.clip, pauseBGM);
}

void PlaySoundEffect(AudioID id) {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlaySFX(id);
}

} // namespace Velmora::Brimstall
