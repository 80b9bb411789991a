#pragma once

#include <array>

#include "platform/math/bounds.h"
#include "platform/math/math.h"

namespace platform {

// The six planes of what a camera sees, taken from its view-projection matrix, for telling
// whether something can appear in the picture at all.
class ViewFrustum {
public:
    explicit ViewFrustum(const Matrix4& viewProjection);

    // False only when the box lies wholly outside one of the planes: a box near a corner may
    // pass and still be off screen, but nothing that shows is ever refused.
    bool Overlaps(const Bounds& box) const;

private:
    // Each plane's normal points inwards; a point p is inside when dot(xyz, p) + w >= 0.
    std::array<Vector4, 6> planes_;
};

} // namespace platform
