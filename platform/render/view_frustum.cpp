#include "platform/render/view_frustum.h"

namespace platform {

ViewFrustum::ViewFrustum(const Matrix4& viewProjection) {
    const Matrix4 rows = glm::transpose(viewProjection);
    // Clip space keeps -w <= x, y, z <= w; each bound is a row sum or difference.
    for (int axis = 0; axis < 3; ++axis) {
        planes_[static_cast<std::size_t>(2 * axis)] = rows[3] + rows[axis];
        planes_[static_cast<std::size_t>(2 * axis + 1)] = rows[3] - rows[axis];
    }
}

bool ViewFrustum::Overlaps(const Bounds& box) const {
    for (const Vector4& plane : planes_) {
        const Vector3 normal(plane);
        // The box's corner furthest along the plane's normal, measured against it.
        const float reach = glm::dot(glm::abs(normal), box.extents);
        if (glm::dot(normal, box.center) + plane.w + reach < 0) return false;
    }
    return true;
}

} // namespace platform
