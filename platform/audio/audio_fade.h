#pragma once

#include "platform/tween/tween.h"

namespace platform {

class AudioSource;

// Tweens the source's volume to `volume` over `duration` seconds; the source is its target.
Tween FadeVolume(AudioSource& source, float volume, float duration);

} // namespace platform
