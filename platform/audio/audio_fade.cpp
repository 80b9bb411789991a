/*
 * The tween reads and writes the source's volume field through a plain pointer, starting from the
 * value it finds there.
 */
#include "platform/audio/audio_fade.h"

#include "platform/audio/audio_source.h"
#include "platform/tween/tweens.h"

namespace platform {

Tween FadeVolume(AudioSource& source, float volume, float duration) {
    AudioSource* s = &source;
    return Tweens::To([s] { return s->volume; }, [s](float v) { s->volume = v; }, volume, duration).SetTarget(source);
}

} // namespace platform
