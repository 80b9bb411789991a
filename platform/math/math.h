#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

// Y up, +Z forward, +X right. A yaw of +90 degrees turns +Z onto +X.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr Vector3 kForward{0, 0, 1};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kRight{1, 0, 0};

inline Quaternion IdentityRotation() { return Quaternion(1, 0, 0, 0); }

// Euler angles in degrees, applied Z first, then X, then Y (roll, pitch, yaw).
Quaternion EulerRotation(const Vector3& degrees);
// The inverse of EulerRotation, each angle in [0, 360).
Vector3 EulerAngles(const Quaternion& rotation);
// Turns +Z onto forward, with up as close to the given up as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// The angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);

inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

} // namespace platform
