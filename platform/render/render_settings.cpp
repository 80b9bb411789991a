/*
 * Finds a world's settings among its services, adding a set with the defaults the first time they
 * are asked for.
 */
#include "platform/render/render_settings.h"

#include <memory>

#include "platform/core/world.h"

namespace platform {

RenderSettings& RenderSettings::Of(World& world) {
    if (auto* settings = world.service<RenderSettings>()) return *settings;
    return world.AddService(std::make_shared<RenderSettings>());
}

RenderSettings& RenderSettings::Current() { return Of(World::Current()); }

} // namespace platform
