#pragma once

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace platform {

class Material;

// A scene's sky, fog, ambient light and sun as designer data: written into the world's
// RenderSettings when the component wakes, and the defaults put back when it is destroyed
// (with its scene), unless another scene's look has been written since.
class SceneLook : public Component {
public:
    Material* skybox = nullptr;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    Color ambientLight{0.4f, 0.4f, 0.4f, 1};
    Color sunLight = Color::White();

    void Awake() override;
    void OnDestroy() override;

    template <class T>
    static void Describe(T& type);
};

} // namespace platform
