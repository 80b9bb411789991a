#pragma once

#include "platform/math/math.h"

namespace platform {

struct NavMeshHit {
    Vector3 position{0, 0, 0};
    float distance = 0;
    // Area mask of the polygon found (bit n for area n).
    int mask = 0;
    bool hit = false;
};

// Static queries on the current world's navigation mesh.
class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // The nearest mesh point within maxDistance of source, on an area of areaMask.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
};

} // namespace platform
