/*
 * Enabling a listener makes it the world's current one; disabling it clears that place, unless
 * another listener has taken it since.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_service.h"
#include "platform/core/type_builder.h"

namespace platform {

template <class T>
void AudioListener::Describe(T& type) {
    type.Single();
}
BRIM_REGISTER_TYPE(AudioListener);

void AudioListener::OnEnable() { AudioService::Of(world()).SetListener(this); }

void AudioListener::OnDisable() { AudioService::Of(world()).ClearListener(this); }

} // namespace platform
