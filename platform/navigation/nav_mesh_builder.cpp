/*
 * Turns loose triangles into Detour tile data, one grid tile at a time, by taking them through
 * Recast's chain of solid voxels, open spans, regions, contours, polygons and detail heights.
 * CreateTiledNavMesh makes the empty mesh, ConfigFor works out one tile's voxel box and limits,
 * BuildNavTile runs the chain and BuildNavTiles spreads a list of tiles over a few threads. The
 * mesh and its tiles must be given the same grid, since both take their origin and tile size from
 * it. Builds running side by side share only input they read; each has its own context and its own
 * result.
 */
#include "platform/navigation/nav_mesh_builder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <system_error>
#include <thread>

#include "DetourNavMeshBuilder.h"
#include "Recast.h"

namespace platform {

namespace {

// Keeps the first error Recast reports, so that a failed build can say why.
class BuildContext : public rcContext {
public:
    // True switches Recast's logging on; with it off doLog would not be called and firstError
    // would stay empty.
    BuildContext() : rcContext(true) {}
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(message, static_cast<std::size_t>(length));
    }
};

// One overload for each Recast type, so that RecastPtr gives an object back through Recast's own
// allocator, on early returns too.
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
// tiles would eat the memory.
constexpr long kMaxGridCells = 4096L * 4096L;
// Tiles built at once: enough to share a placement's handful of tiles out.
constexpr unsigned kMaxBuildThreads = 4;
// Detour's polygon references have 22 bits for the tile and the polygon within it.
constexpr int kTileAndPolygonBits = 22;

// Lengths that must not come out short (height, radius) round up, and the climb, which must not be
// exceeded, rounds down. At 0.1 m cells a radius of 0.35 m is 3.5 and becomes 4 cells.
int Voxels(float metres, float cell, bool roundUp) {
    const float v = metres / cell;
    // 0.3 / 0.1 is 2.9999998 in floats: a hair of slack keeps whole numbers whole.
    return static_cast<int>(roundUp ? std::ceil(v - 1e-3f) : std::floor(v + 1e-3f));
}

// The fewest bits that can number `count` things: 1 needs 0 bits, 5 needs 3 because 4 < 5 <= 8.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

// Puts the failed step's name before Recast's own message, if there was one. The data stays null,
// and the non-empty error is what tells a failure from a tile with nothing to walk on.
NavTileBuildResult Fail(std::string why, const BuildContext& context) {
    NavTileBuildResult result;
    result.error = context.firstError.empty() ? std::move(why) : why + ": " + context.firstError;
    return result;
}

// Needs at least one triangle, since the height range starts from the first corner's y. Recast
// takes most limits in cells, so the settings' metres are converted here.
rcConfig ConfigFor(const NavMeshBuildSettings& s, const NavTileGrid& grid, int x, int z, const std::vector<float>& triangles) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast needs at least 3 cells of headroom, however coarse the cells are. 1.8 m at 0.1 m
    // gives 18.
    cfg.walkableHeight = std::max(3, Voxels(s.agentHeight, s.cellHeight, true));
    cfg.walkableClimb = std::max(0, Voxels(s.agentMaxClimb, s.cellHeight, false));
    cfg.walkableRadius = std::max(0, Voxels(s.agentRadius, s.cellSize, true));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Square metres become a number of cells: 1 square metre at 0.1 m cells is about a hundred.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = static_cast<int>(2.0f / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = 6 * s.cellSize;
    cfg.detailSampleMaxError = s.cellHeight;
    cfg.tileSize = NavTileGrid::kTileCells;
    cfg.borderSize = grid.borderCells;
    cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;
    // The voxel box is pushed out by the border on all four sides, so the tile's own square lies
    // in its middle. With 7 border cells of 0.1 m the box starts 0.7 m before the tile does.
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = grid.originX + static_cast<float>(x) * grid.tileSize() - border;
    cfg.bmin[2] = grid.originZ + static_cast<float>(z) * grid.tileSize() - border;
    cfg.bmax[0] = cfg.bmin[0] + static_cast<float>(cfg.width) * cfg.cs;
    cfg.bmax[2] = cfg.bmin[2] + static_cast<float>(cfg.height) * cfg.cs;
    // y is the second of each corner's three numbers, hence the start at 1 and the step of 3. For
    // a lowest point at y = 0 and a cell height of 0.1 the grid starts at -0.099, and its first
    // row ends at 0.001.
    float low = triangles[1], high = triangles[1];
    for (std::size_t i = 1; i < triangles.size(); i += 3) {
        low = std::min(low, triangles[i]);
        high = std::max(high, triangles[i]);
    }
    // Voxel tops round up: rows start a hair above whole cell heights on a grid fixed in the
    // world, so that a floor at y = 0 ends a hair above 0 in every tile, not a cell above it.
    cfg.bmin[1] = (std::floor(low / cfg.ch) - 1) * cfg.ch + 0.01f * cfg.ch;
    // Room above the highest floor for the agent to stand in.
    cfg.bmax[1] = high + s.agentHeight;
    return cfg;
}

} // namespace

NavMeshPtr CreateTiledNavMesh(const NavTileGrid& grid, std::string& error) {
    const long cells = static_cast<long>(grid.tileCount()) * NavTileGrid::kTileCells * NavTileGrid::kTileCells;
    const int tileBits = BitsFor(grid.tileCount());
    // At least 8 bits must be left for the polygons, 256 a tile, so the grid may have no more than
    // 16384 tiles (14 bits).
    if (cells > kMaxGridCells || tileBits > kTileAndPolygonBits - 8) {
        error = "the scene is too large for the cell size (" + std::to_string(grid.tilesX * NavTileGrid::kTileCells) + " x " +
                std::to_string(grid.tilesZ * NavTileGrid::kTileCells) + " cells)";
        return nullptr;
    }
    dtNavMeshParams params{};
    params.orig[0] = grid.originX;
    params.orig[2] = grid.originZ;
    params.tileWidth = params.tileHeight = grid.tileSize();
    params.maxTiles = grid.tileCount();
    // The tiles get the bits they need and the polygons get the rest: 5 tiles take 3 bits, which
    // leaves 19, or 524288 polygons a tile.
    params.maxPolys = 1 << (kTileAndPolygonBits - tileBits);
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        error = "navigation mesh";
        return nullptr;
    }
    return mesh;
}

// The steps must stay in this order, as each reads what earlier ones made. An empty result without
// an error comes back in two cases: no triangles, or triangles that leave no polygon, such as
// faces all steeper than agentMaxSlope.
NavTileBuildResult BuildNavTile(const std::vector<float>& triangles, const NavTileGrid& grid, int x, int z,
                                const NavMeshBuildSettings& settings) {
    BuildContext ctx;
    // Must come before ConfigFor, which reads the first corner.
    if (triangles.empty()) return {};
    const rcConfig cfg = ConfigFor(settings, grid, x, z, triangles);

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail("heightfield", ctx);
    // The corners are not shared between triangles, so the index list is simply 0, 1, 2 and so on:
    // 18 floats are 6 corners and 2 triangles.
    const int vertexCount = static_cast<int>(triangles.size() / 3);
    const int triangleCount = vertexCount / 3;
    std::vector<int> corners(static_cast<std::size_t>(vertexCount));
    std::iota(corners.begin(), corners.end(), 0);
    // Area 0 is Recast's unwalkable one. Marking changes only triangles that face up and are flat
    // enough; the others are still rasterised, as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, triangles.data(), vertexCount, corners.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, triangles.data(), vertexCount, corners.data(), areas.data(), triangleCount, *solid,
                              cfg.walkableClimb))
        return Fail("rasterising", ctx);
    // The order counts: this filter can make a low step walkable again, and the next two then take
    // away ledges and places without headroom. All three must run before the compact heightfield,
    // which keeps only walkable spans.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> open(rcAllocCompactHeightfield());
    if (!open || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *open))
        return Fail("compact heightfield", ctx);
    // Nothing below reads the solid voxels; dropping them now lowers the peak memory while several
    // tiles are built at once.
    solid.reset();
    // Pulls the walkable area back from walls and edges by the agent's radius, so that its centre
    // may follow the mesh's border without its body touching the wall.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *open)) return Fail("eroding by the agent radius", ctx);
    // The watershed below floods outwards using these distances, so they must be there first.
    if (!rcBuildDistanceField(&ctx, *open)) return Fail("distance field", ctx);
    // Watershed regions: the slowest partition, but the one without long thin polygons that
    // lead paths astray.
    if (!rcBuildRegions(&ctx, *open, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail("regions", ctx);

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *open, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return Fail("contours", ctx);
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return Fail("polygons", ctx);
    // Detour refuses a tile without polygons, which would then be reported as one with too many.
    if (polys->npolys == 0) return {};
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *open, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return Fail("detail heights", ctx);

    // The flag is read from the area, so it must be set before the area is cleared. A polygon with
    // flag 0 passes no query filter.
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
    // These three are in metres, unlike the cell counts in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    params.tileX = x;
    // Detour calls the grid's second axis y; here it is z.
    params.tileY = z;
    // The contour step has already taken the border off these bounds, so they are the tile's own
    // square.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    NavTileBuildResult result;
    if (!dtCreateNavMeshData(&params, &data, &result.size)) return Fail("too many vertices or polygons for one navigation tile", ctx);
    // Detour allocated the block, so from here the result owns it and frees it with dtFree.
    result.data.reset(data);
    result.polygonCount = polys->npolys;
    return result;
}

std::vector<NavTileBuildResult> BuildNavTiles(const std::vector<NavTileJob>& jobs, const NavTileGrid& grid,
                                              const NavMeshBuildSettings& settings) {
    // Sized before any thread starts: the slots never move, and each is written by one thread
    // only.
    std::vector<NavTileBuildResult> results(jobs.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to a single thread. Whoever finishes early takes
        // the next job, so one slow tile does not hold up the others.
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            results[i] = BuildNavTile(*jobs[i].triangles, grid, jobs[i].x, jobs[i].z, settings);
    };
    // The calling thread counts as one of these, so 3 jobs on 8 cores start 2 threads.
    // hardware_concurrency may return 0, hence the floor of 1.
    const unsigned helpers = std::min({kMaxBuildThreads, std::max(1u, std::thread::hardware_concurrency()),
                                       static_cast<unsigned>(jobs.size())});
    std::vector<std::thread> threads;
    try {
        for (unsigned i = 1; i < helpers; ++i) threads.emplace_back(work);
    } catch (const std::system_error&) {
        // Without spare threads the calling one builds them all.
    }
    work();
    // The threads use this function's locals by reference, so it must not return before they have
    // ended.
    for (std::thread& thread : threads) thread.join();
    return results;
}

} // namespace platform
