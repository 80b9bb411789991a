#include "platform/navigation/nav_mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "DetourNavMeshBuilder.h"
#include "Recast.h"

namespace platform {

namespace {

// Keeps the first error Recast reports, so that a failed build can say why.
class BuildContext : public rcContext {
public:
    BuildContext() : rcContext(true) {}
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(message, static_cast<std::size_t>(length));
    }
};

struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// A 20 m store at 0.1 m cells is 200 x 200; beyond this the scene data is wrong, and the
// heightfield would eat the memory.
constexpr long kMaxGridCells = 4096L * 4096L;

int Voxels(float metres, float cell, bool roundUp) {
    const float v = metres / cell;
    // 0.3 / 0.1 is 2.9999998 in floats: a hair of slack keeps whole numbers whole.
    return static_cast<int>(roundUp ? std::ceil(v - 1e-3f) : std::floor(v + 1e-3f));
}

NavMeshBuildResult Fail(std::string why, const BuildContext& context) {
    NavMeshBuildResult result;
    result.error = context.firstError.empty() ? std::move(why) : why + ": " + context.firstError;
    return result;
}

rcConfig ConfigFor(const NavMeshBuildSettings& s, const NavGeometry& geometry) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = std::max(3, Voxels(s.agentHeight, s.cellHeight, true));
    cfg.walkableClimb = std::max(0, Voxels(s.agentMaxClimb, s.cellHeight, false));
    cfg.walkableRadius = std::max(0, Voxels(s.agentRadius, s.cellSize, true));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = static_cast<int>(2.0f / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = 6 * s.cellSize;
    cfg.detailSampleMaxError = s.cellHeight;
    rcCalcBounds(geometry.vertices.data(), geometry.vertexCount(), cfg.bmin, cfg.bmax);
    // Cells on a grid fixed in the world, so that a rebuild after furniture moved cuts the
    // untouched floor the same way. Voxel tops round up: rows start a hair above whole cell
    // heights so that a floor at y = 0 ends a hair above 0, not a whole cell above it.
    cfg.bmin[0] = std::floor(cfg.bmin[0] / cfg.cs) * cfg.cs;
    cfg.bmin[2] = std::floor(cfg.bmin[2] / cfg.cs) * cfg.cs;
    cfg.bmin[1] = (std::floor(cfg.bmin[1] / cfg.ch) - 1) * cfg.ch + 0.01f * cfg.ch;
    // Room above the highest floor for the agent to stand in.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

} // namespace

NavMeshBuildResult BuildNavMeshFrom(const NavGeometry& geometry, const NavMeshBuildSettings& settings) {
    BuildContext ctx;
    if (geometry.empty()) return Fail("no solid collider to build on", ctx);
    if (!(settings.cellSize > 0) || !(settings.cellHeight > 0) || !(settings.agentHeight > 0))
        return Fail("cell size, cell height and agent height must be positive", ctx);
    rcConfig cfg = ConfigFor(settings, geometry);
    if (static_cast<long>(cfg.width) * cfg.height > kMaxGridCells)
        return Fail("the scene is too large for the cell size (" + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) + " cells)",
                    ctx);

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail("heightfield", ctx);
    const int triangleCount = geometry.triangleCount();
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices.data(), geometry.vertexCount(),
                            geometry.triangles.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), geometry.vertexCount(), geometry.triangles.data(), areas.data(),
                              triangleCount, *solid, cfg.walkableClimb))
        return Fail("rasterising", ctx);
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> open(rcAllocCompactHeightfield());
    if (!open || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *open))
        return Fail("compact heightfield", ctx);
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *open)) return Fail("eroding by the agent radius", ctx);
    if (!rcBuildDistanceField(&ctx, *open)) return Fail("distance field", ctx);
    // Watershed regions: the slowest partition, but the one without long thin polygons that
    // lead paths astray.
    if (!rcBuildRegions(&ctx, *open, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail("regions", ctx);

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *open, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return Fail("contours", ctx);
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return Fail("polygons", ctx);
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *open, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return Fail("detail heights", ctx);
    if (polys->npolys == 0) return Fail("no walkable surface", ctx);

    for (int i = 0; i < polys->npolys; ++i) {
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableAreaFlag : 0;
        polys->areas[i] = 0;
    }
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Fail("too many vertices or polygons for one navigation tile", ctx);
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return Fail("navigation mesh", ctx);
    }
    NavMeshBuildResult result;
    result.mesh = std::move(mesh);
    result.polygonCount = polys->npolys;
    return result;
}

} // namespace platform
