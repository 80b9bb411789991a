#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace platform {

class VirtualCamera;

// Sits on the main camera and, in its LateUpdate (after the frame's tweens, so a tweened
// virtual camera is followed without lag), puts the camera at the live virtual camera's pose:
// at once, or eased in and out over blendTime. When no virtual camera is live any more it
// brings the camera back to the pose it had, relative to its parent, before the first one.
class CameraBrain : public Component {
public:
    float blendTime = 0;  // seconds; 0 cuts

    VirtualCamera* liveCamera() const { return live_.get(); }
    bool isBlending() const { return following_ && !blendDone(); }

    void LateUpdate() override;

    template <class T>
    static void Describe(T& type);

private:
    // A tenth of a millisecond of slack: a 1 s blend at 50 frames a second ends on the 50th.
    bool blendDone() const { return elapsed_ + 1e-4f >= duration_; }

    Handle<VirtualCamera> live_;
    std::uint64_t liveId_ = 0;
    bool following_ = false;
    Vector3 restPosition_{0, 0, 0};
    Quaternion restRotation_{1, 0, 0, 0};
    Vector3 fromPosition_{0, 0, 0};
    Quaternion fromRotation_{1, 0, 0, 0};
    float elapsed_ = 0;
    float duration_ = 0;
};

} // namespace platform
