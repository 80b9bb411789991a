#pragma once

#include "platform/core/component.h"

namespace platform {

// Where 3D sounds are heard from: the latest enabled listener of the world. Put one on the
// camera the player looks through.
class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    template <class T>
    static void Describe(T& type);
};

} // namespace platform
