/*
 * Keeps yaw and pitch as its own angles, read once from the transform in Start, and rebuilds the
 * rotation from them each Update, so roll stays at zero.
 */
#include "platform/render/free_look_camera.h"

#include <algorithm>

#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"

namespace platform {

void FreeLookCamera::Start() {
    const Vector3 angles = transform().eulerAngles();
    yaw_ = angles.y;
    // An angle of 350 becomes -10; left as it was, the clamp in Update would snap it to 80.
    pitch_ = angles.x > 180 ? angles.x - 360 : angles.x;
}

void FreeLookCamera::Update() {
    yaw_ += Input::GetAxis("Look X") * lookSpeed;
    pitch_ = std::clamp(pitch_ - Input::GetAxis("Look Y") * lookSpeed, -80.0f, 80.0f);
    transform().SetRotation(EulerRotation({pitch_, yaw_, 0}));
    // Yaw alone steers the movement, so looking up or down does not change height.
    const Quaternion heading = EulerRotation({0, yaw_, 0});
    const Vector3 move = heading * Vector3(Input::GetAxis("Horizontal"), 0, Input::GetAxis("Vertical"));
    transform().SetPosition(transform().position() + move * moveSpeed * Time::deltaTime());
}

template <class T>
void FreeLookCamera::Describe(T& type) {
    type.Field("moveSpeed", &FreeLookCamera::moveSpeed).Field("lookSpeed", &FreeLookCamera::lookSpeed);
}

BRIM_REGISTER_TYPE(FreeLookCamera);

} // namespace platform
