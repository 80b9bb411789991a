#pragma once

#include <cstdint>

#include "platform/math/color.h"

namespace platform {

class Material;
class World;

// What lies behind and between the scene's shapes, and the light every surface gets. One
// set per world: the loaded scene's SceneLook writes it as the scene wakes and puts the
// defaults back when the scene goes, so a scene without one shows the defaults. Game code
// may change it at any time (a night sky, a fog colour tween).
class RenderSettings {
public:
    // Drawn behind everything; without one the main camera's background colour fills it.
    Material* skybox = nullptr;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    // Linear in the distance from the camera: no fog nearer than the start, only fog beyond the end.
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    // Light that reaches every surface, whichever way it faces.
    Color ambientLight{0.4f, 0.4f, 0.4f, 1};
    // What a surface facing the sun is lit up to; the night lowers it (and the ambient light)
    // so that only the lamps light the store.
    Color sunLight = Color::White();

    static RenderSettings& Of(World& world);
    // The current world's.
    static RenderSettings& Current();

private:
    friend class SceneLook;
    // The instance id of the SceneLook that wrote these, 0 for none.
    std::uint64_t writtenBy_ = 0;
};

} // namespace platform
