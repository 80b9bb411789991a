#pragma once

#include <array>

#include "DetourNavMeshQuery.h"
#include "DetourPathCorridor.h"
#include "platform/math/math.h"

namespace platform {

// Longest path, in polygons, an agent keeps; a longer one is cut and reads as partial.
inline constexpr int kMaxPathPolygons = 256;

struct PlannedPath {
    bool found = false;
    // False when the path stops short of the destination: the destination is off the mesh,
    // or on a part of it that cannot be reached from the start.
    bool complete = false;
    Vector3 end{0, 0, 0};
};

// Plans from the corridor's start to the mesh point nearest `target` and lays the result into
// the corridor. Unreachable targets give the path to the closest reachable point.
PlannedPath PlanPath(dtNavMeshQuery& query, const dtQueryFilter& filter, dtPathCorridor& corridor, const Vector3& target,
                     const Vector3& snapHalfExtents);

// The string-pulled corners of a corridor, from its position to its end.
struct PathCorners {
    static constexpr int kCapacity = 32;
    std::array<Vector3, kCapacity> points{};
    int count = 0;
    // False when the corridor has more corners than fit: the last one is then not the end.
    bool reachesEnd = true;

    // Along the corners from `from`; a cut-off tail is counted as a straight line to `end`.
    float LengthFrom(const Vector3& from, const Vector3& end) const;
};

PathCorners FindCorners(dtPathCorridor& corridor, dtNavMeshQuery& query, const dtQueryFilter& filter);

// The corners of one corridor, worked out again only when its position, its target, its
// polygons or the mesh under them changed: an agent reads them several times a step, and a
// standing one every step from the same spot.
class CornerCache {
public:
    const PathCorners& Get(dtPathCorridor& corridor, dtNavMeshQuery& query, const dtQueryFilter& filter, unsigned meshGeneration);

private:
    bool Matches(const dtPathCorridor& corridor, unsigned meshGeneration) const;

    bool valid_ = false;
    unsigned meshGeneration_ = 0;
    Vector3 position_{0, 0, 0};
    Vector3 target_{0, 0, 0};
    std::array<dtPolyRef, kMaxPathPolygons> path_{};
    int pathCount_ = 0;
    PathCorners corners_;
};

// The nearest mesh point within the half extents around `point`.
bool FindNearestPoint(const dtNavMeshQuery& query, const dtQueryFilter& filter, const Vector3& point, const Vector3& halfExtents,
                      dtPolyRef& ref, Vector3& nearest);

inline Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

} // namespace platform
