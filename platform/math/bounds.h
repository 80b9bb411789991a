#pragma once

#include "platform/math/math.h"

namespace platform {

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(const Vector3& p) const {
        return glm::all(glm::lessThanEqual(min(), p)) && glm::all(glm::lessThanEqual(p, max()));
    }

    // In data: {"center": [x, y, z], "extents": [x, y, z]}.
    template <class T>
    static void Describe(T& type) {
        type.Field("center", &Bounds::center).Field("extents", &Bounds::extents);
    }
};

// The world-space box around a local box of half-size `halfSize` centred at `localCenter`,
// carried by `localToWorld`.
inline Bounds TransformBounds(const Matrix4& localToWorld, const Vector3& localCenter, const Vector3& halfSize) {
    Bounds b;
    b.center = Vector3(localToWorld * Vector4(localCenter, 1));
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 column(localToWorld[axis]);
        b.extents += glm::abs(column) * halfSize[axis];
    }
    return b;
}

} // namespace platform
