#pragma once

#include "platform/core/component.h"

namespace platform {

// A pose for the main camera to take. Of the enabled ones, the highest priority is live (the
// last enabled among equals); the main camera's CameraBrain moves the camera there.
class VirtualCamera : public Component {
public:
    int priority = 10;

    static VirtualCamera* Live(World& world);

    // Gives the main camera a brain when it has none (it moves the camera from the next frame).
    void OnEnable() override;
    void OnDisable() override;

    template <class T>
    static void Describe(T& type);

private:
    long enabledOrder_ = 0;
};

} // namespace platform
