#pragma once

#include "platform/math/math.h"

namespace platform {

// A half-line from an origin; the direction is kept at unit length.
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(const Vector3& from, const Vector3& towards)
        : origin(from), direction(glm::length(towards) > 0 ? glm::normalize(towards) : Vector3(0)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace platform
