/*
 * Copies a scene's look into its world's shared settings on waking, and puts the defaults back on
 * destruction if the look is still its own.
 */
#include "platform/render/scene_look.h"

#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"

namespace platform {

void SceneLook::Awake() {
    RenderSettings& settings = RenderSettings::Of(world());
    settings.skybox = skybox;
    settings.fog = fog;
    settings.fogColor = fogColor;
    settings.fogStartDistance = fogStartDistance;
    settings.fogEndDistance = fogEndDistance;
    settings.ambientLight = ambientLight;
    settings.sunLight = sunLight;
    // Marks the settings as this look's; a look that wakes later overwrites the mark along with
    // the values.
    settings.writtenBy_ = instanceId();
}

void SceneLook::OnDestroy() {
    RenderSettings* settings = world().service<RenderSettings>();
    // If look B woke after look A, the mark holds B's id and A's end leaves B's values alone. The
    // fresh value also resets the mark to 0.
    if (settings && settings->writtenBy_ == instanceId()) *settings = RenderSettings{};
}

template <class T>
void SceneLook::Describe(T& type) {
    type.Field("skybox", &SceneLook::skybox)
        .Field("fog", &SceneLook::fog)
        .Field("fogColor", &SceneLook::fogColor)
        .Field("fogStartDistance", &SceneLook::fogStartDistance)
        .Field("fogEndDistance", &SceneLook::fogEndDistance)
        .Field("ambientLight", &SceneLook::ambientLight)
        .Field("sunLight", &SceneLook::sunLight);
}

BRIM_REGISTER_TYPE(SceneLook);

} // namespace platform
