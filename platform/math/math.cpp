/*
 * Builds rotations from angles, axes and directions, and reads angles back from them. Degrees are
 * turned into radians on the way in and back on the way out. EulerAngles depends on the
 * multiplication order in EulerRotation, so the two must change together.
 */
#include "platform/math/math.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

// std::fmod keeps the sign, so -90 becomes 270. Values within 1e-4 of 360 snap to 0, which also
// catches a tiny negative angle that rounds up to 360.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    if (wrapped >= 360.0f - 1e-4f) wrapped = 0;
    return wrapped;
}
} // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) { return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis)); }

Quaternion EulerRotation(const Vector3& degrees) {
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vector3 EulerAngles(const Quaternion& q) {
    // Rotation matrix of q = Ry * Rx * Rz; read pitch from m[2][1] (row 1, column 2).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw;
    float roll;
    if (std::abs(sinPitch) < 0.99999f) {
        // Both arguments carry the factor cos(pitch), which cancels in the ratio; near 90 degrees
        // of pitch it vanishes, hence the other branch.
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold roll into yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0;
    }
    return {Wrap360(pitch * kRadToDeg), Wrap360(yaw * kRadToDeg), Wrap360(roll * kRadToDeg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::length(forward) < 1e-6f) return IdentityRotation();
    const Vector3 z = glm::normalize(forward);
    Vector3 x = glm::cross(up, z);
    // An up parallel to forward gives no sideways axis, so another is chosen that cannot be
    // parallel to z.
    if (glm::length(x) < 1e-6f) x = glm::cross(std::abs(z.y) < 0.9f ? kUp : kRight, z);
    x = glm::normalize(x);
    const Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the abs; the cap keeps rounding from pushing acos out
    // of its domain.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

} // namespace platform
