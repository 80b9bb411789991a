#pragma once

#include "platform/core/component.h"

namespace platform {

// A development camera to look around a scene: "Horizontal"/"Vertical" move it across the
// floor plane, "Look X"/"Look Y" turn it.
class FreeLookCamera : public Component {
public:
    float moveSpeed = 4;
    float lookSpeed = 0.15f;  // degrees per unit of look axis

    void Start() override;
    void Update() override;

    template <class T>
    static void Describe(T& type);

private:
    float yaw_ = 0;
    float pitch_ = 0;
};

} // namespace platform
