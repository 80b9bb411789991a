/*
 * Plans paths over a Detour mesh and reads them back as corners. PlanPath snaps the target to the
 * mesh, searches from the corridor's first polygon and lays the result into the corridor, with a
 * second search to the nearest reachable point when the first falls short. FindCorners pulls the
 * corridor straight into a fixed-size list, CornerCache keeps that list while its inputs are
 * unchanged, and LengthFrom measures it. The corridor must already hold the start's polygon and
 * position.
 */
#include "platform/navigation/nav_path.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "DetourNavMesh.h"

namespace platform {

namespace {

// Half extents that reach every polygon of the mesh from `point`.
Vector3 WholeMeshExtents(const dtNavMesh& mesh, const Vector3& point) {
    Vector3 low(INFINITY), high(-INFINITY);
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Slots without a tile have no header and no bounds.
        if (!tile || !tile->header) continue;
        low = glm::min(low, ToVector(tile->header->bmin));
        high = glm::max(high, ToVector(tile->header->bmax));
    }
    if (low.x > high.x) return {0, 0, 0};
    // Half the mesh's size plus the point's offset from its centre, and a metre to spare. For a
    // mesh from x = 0 to 10 and a point at 20 that is 5 + 15 + 1 = 21, which reaches back to -1.
    return (high - low) / 2.0f + glm::abs(point - (low + high) / 2.0f) + Vector3(1);
}

float HorizontalDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The reachable polygon nearest `target`, over everything the start connects to. The path
// search's own partial answer is the polygon whose entry point came nearest, which can be
// metres off (round the corner of a closed room).
bool NearestReachable(const dtNavMeshQuery& query, const dtQueryFilter& filter, dtPolyRef startRef, const float* startPos,
                      const Vector3& target, dtPolyRef& best, Vector3& point) {
    constexpr int kMaxReached = 4096;
    std::vector<dtPolyRef> reached(kMaxReached);
    int count = 0;
    const Vector3 reach = WholeMeshExtents(*query.getAttachedNavMesh(), ToVector(startPos));
    // The circle is wider than the whole mesh, so only missing connections, the filter and the
    // buffer's size limit what is found.
    if (dtStatusFailed(query.findPolysAroundCircle(startRef, startPos, 2 * glm::length(reach), &filter, reached.data(), nullptr,
                                                   nullptr, &count, kMaxReached)))
        return false;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i) {
        float closest[3];
        if (dtStatusFailed(query.closestPointOnPoly(reached[static_cast<std::size_t>(i)], &target.x, closest, nullptr))) continue;
        const float d = Distance(ToVector(closest), target);
        if (d >= bestDistance) continue;
        bestDistance = d;
        best = reached[static_cast<std::size_t>(i)];
        point = ToVector(closest);
    }
    // Works only if the caller passed `best` in as 0.
    return best != 0;
}

} // namespace

bool FindNearestPoint(const dtNavMeshQuery& query, const dtQueryFilter& filter, const Vector3& point, const Vector3& halfExtents,
                      dtPolyRef& ref, Vector3& nearest) {
    float found[3];
    ref = 0;
    // Detour also reports success when the box holds no polygon, and then leaves the reference 0.
    // `nearest` is not touched on failure.
    if (dtStatusFailed(query.findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, found)) || ref == 0) return false;
    nearest = ToVector(found);
    return true;
}

PlannedPath PlanPath(dtNavMeshQuery& query, const dtQueryFilter& filter, dtPathCorridor& corridor, const Vector3& target,
                     const Vector3& snapHalfExtents) {
    PlannedPath plan;
    dtPolyRef endRef = 0;
    Vector3 endPoint;
    // The small box is tried first because it is cheap; the whole mesh is searched only when
    // nothing lies near the target.
    if (!FindNearestPoint(query, filter, target, snapHalfExtents, endRef, endPoint) &&
        !FindNearestPoint(query, filter, target, WholeMeshExtents(*query.getAttachedNavMesh(), target), endRef, endPoint))
        return plan;
    const dtPolyRef startRef = corridor.getFirstPoly();
    std::array<dtPolyRef, kMaxPathPolygons> polys{};
    int count = 0;
    auto search = [&](dtPolyRef to, const Vector3& at) {
        return dtStatusSucceed(query.findPath(startRef, to, corridor.getPos(), &at.x, &filter, polys.data(), &count, kMaxPathPolygons)) &&
               count > 0;
    };
    if (!search(endRef, endPoint)) return plan;
    // Detour answers an unreachable end with a partial path, which shows only in its last polygon.
    // A path cut at kMaxPathPolygons ends elsewhere too and counts as not reached.
    const bool reached = polys[static_cast<std::size_t>(count - 1)] == endRef;
    Vector3 end = endPoint;
    if (!reached) {
        dtPolyRef nearestRef = 0;
        if (!NearestReachable(query, filter, startRef, corridor.getPos(), target, nearestRef, end) || !search(nearestRef, end))
            return plan;
    }
    // Done only once the searches have succeeded, so a failed plan leaves the corridor as it was.
    corridor.setCorridor(&end.x, polys.data(), count);
    plan.found = true;
    // Height is left out: a target 1 m above the floor still counts as reached, one 1 cm beyond
    // the mesh's edge does not.
    plan.complete = reached && HorizontalDistance(endPoint, target) < 1e-3f;
    plan.end = end;
    return plan;
}

PathCorners FindCorners(dtPathCorridor& corridor, dtNavMeshQuery& query, const dtQueryFilter& filter) {
    PathCorners corners;
    float verts[PathCorners::kCapacity * 3];
    unsigned char flags[PathCorners::kCapacity];
    dtPolyRef polys[PathCorners::kCapacity];
    corners.count = corridor.findCorners(verts, flags, polys, PathCorners::kCapacity, &query, &filter);
    for (int i = 0; i < corners.count; ++i) corners.points[static_cast<std::size_t>(i)] = ToVector(&verts[3 * i]);
    // A list that is not full has ended by itself; a full one has to be told by its last corner's
    // flag. The count is tested first, so with no corners the flags are not read at -1.
    corners.reachesEnd = corners.count < PathCorners::kCapacity || (flags[corners.count - 1] & DT_STRAIGHTPATH_END) != 0;
    return corners;
}

bool CornerCache::Matches(const dtPathCorridor& corridor, unsigned meshGeneration) const {
    if (!valid_ || meshGeneration != meshGeneration_ || corridor.getPathCount() != pathCount_) return false;
    if (ToVector(corridor.getPos()) != position_ || ToVector(corridor.getTarget()) != target_) return false;
    // The counts were found equal above, so both ranges have the same length.
    return std::equal(path_.begin(), path_.begin() + pathCount_, corridor.getPath());
}

// The reference points into the cache, and a later call with changed inputs overwrites what it
// shows.
const PathCorners& CornerCache::Get(dtPathCorridor& corridor, dtNavMeshQuery& query, const dtQueryFilter& filter,
                                    unsigned meshGeneration) {
    if (Matches(corridor, meshGeneration)) return corners_;
    corners_ = FindCorners(corridor, query, filter);
    valid_ = true;
    meshGeneration_ = meshGeneration;
    position_ = ToVector(corridor.getPos());
    target_ = ToVector(corridor.getTarget());
    pathCount_ = std::min(corridor.getPathCount(), kMaxPathPolygons);
    std::copy(corridor.getPath(), corridor.getPath() + pathCount_, path_.begin());
    return corners_;
}

// From (0, 0, 0) over corners (3, 0, 0) and (3, 0, 4) this gives 3 + 4 = 7; if the list was cut
// off and `end` is (3, 0, 10), 6 more.
float PathCorners::LengthFrom(const Vector3& from, const Vector3& end) const {
    float length = 0;
    Vector3 at = from;
    for (int i = 0; i < count; ++i) {
        length += Distance(at, points[static_cast<std::size_t>(i)]);
        at = points[static_cast<std::size_t>(i)];
    }
    if (!reachesEnd) length += Distance(at, end);
    return length;
}

} // namespace platform
