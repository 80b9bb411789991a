#pragma once

#include "store/audio/audio_id.h"

namespace platform {
class AudioClip;
} // namespace platform

namespace Velmora::Brimstall {

// One entry of the audio manager's effect list.
struct AudioData {
    AudioID id = AudioID::Pick;
    platform::AudioClip* clip = nullptr;

    template <class T>
    static void Describe(T& type) {
        type.Field("id", &AudioData::id).Field("clip", &AudioData::clip);
    }
};

} // namespace Velmora::Brimstall
