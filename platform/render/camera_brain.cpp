/*
 * Each LateUpdate compares the live virtual camera's id with the last one seen; a change starts a
 * blend from the camera's present pose, so even a blend cut short goes on without a jump. The goal
 * is read afresh each frame, so a moving target or parent is followed during the blend.
 */
#include "platform/render/camera_brain.h"

#include <algorithm>

#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/render/virtual_camera.h"

namespace platform {

void CameraBrain::LateUpdate() {
    VirtualCamera* target = VirtualCamera::Live(world());
    Transform& t = transform();
    const std::uint64_t targetId = target ? target->instanceId() : 0;
    if (targetId != liveId_) {
        if (!following_ && target) {
            // Saved only when not yet following: a switch between virtual cameras, or a new one
            // during the return, must not overwrite the original pose.
            restPosition_ = t.localPosition();
            restRotation_ = t.localRotation();
            following_ = true;
        }
        live_ = target;
        liveId_ = targetId;
        fromPosition_ = t.position();
        fromRotation_ = t.rotation();
        elapsed_ = 0;
        duration_ = std::max(blendTime, 0.0f);
    }
    if (!following_) return;

    Vector3 goalPosition = restPosition_;
    Quaternion goalRotation = restRotation_;
    if (target) {
        goalPosition = target->transform().position();
        goalRotation = target->transform().rotation();
    } else if (const Transform* parent = t.parent()) {
        goalPosition = parent->TransformPoint(restPosition_);
        goalRotation = parent->rotation() * restRotation_;
    }
    elapsed_ += Time::deltaTime();
    // With a duration of 0 blendDone is already true, which avoids dividing by zero.
    const float progress = blendDone() ? 1.0f : std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
    const float eased = progress * progress * (3 - 2 * progress);
    t.SetPositionAndRotation(glm::mix(fromPosition_, goalPosition, eased), glm::slerp(fromRotation_, goalRotation, eased));
    if (!target && progress >= 1) {
        t.SetLocalPosition(restPosition_);
        t.SetLocalRotation(restRotation_);
        following_ = false;
    }
}

template <class T>
void CameraBrain::Describe(T& type) {
    type.Field("blendTime", &CameraBrain::blendTime);
}

BRIM_REGISTER_TYPE(CameraBrain);

} // namespace platform
