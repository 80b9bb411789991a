/*
 * Keeps one navigation mesh for a world, with the search and the crowd that run on it, and moves
 * the registered agents once a frame. A build collects the scene's triangles and then either
 * replaces everything or, with the settings unchanged and the geometry within the grid, swaps in
 * just the tiles whose triangles differ from those stored. Background builds compute such tiles on
 * another thread, and the main loop brings them in at the start of a step. The thread reads the
 * stored triangles in place, so they may change only after its build has been collected or waited
 * for.
 */
#include "platform/navigation/navigation_world.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <system_error>

#include "platform/core/world.h"
#include "platform/navigation/nav_islands.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_builder.h"
#include "platform/navigation/nav_path.h"
#include "platform/navigation/scene_nav_geometry.h"
#include "platform/render/debug_view.h"

namespace platform {

namespace {
// A store is a few hundred polygons; this leaves room for a street and a car park.
constexpr int kMaxSearchNodes = 4096;
// Sizes the crowd's neighbour grid; larger agents still work, just less efficiently.
constexpr float kMaxAgentRadius = 1.0f;
// A long frame is walked in steps no longer than this, so that agents turn at corners.
constexpr float kMaxCrowdStep = 1.0f / 30.0f;
} // namespace

NavigationWorld::NavigationWorld(World& world) : world_(world) { filter_.setIncludeFlags(kWalkableAreaFlag); }

// The build has to end first, because its thread reads tileInputs_. Agents can outlive this
// object, so their pointers to it are cleared.
NavigationWorld::~NavigationWorld() {
    DropPendingBuild();
    for (NavMeshAgent* agent : agents_) agent->navigation_ = nullptr;
}

NavigationWorld& NavigationWorld::Of(World& world) {
    if (NavigationWorld* existing = world.service<NavigationWorld>()) return *existing;
    NavigationWorld& created = world.AddService(std::make_shared<NavigationWorld>(world));
    // The crowd moves once a frame: after Update and the step sequences, where game code sets
    // destinations and tests for arrival, and before LateUpdate, where cameras follow what
    // moved. The tween phase sits exactly there, so the frame needs no step of its own, and
    // one crowd update for all agents does not depend on which agent was created first.
    world.AddFrameHook(FramePhase::Tweens, [&created](float deltaTime) { created.Step(deltaTime); });
    world.AddFrameHook(FramePhase::Draw, [&created](float) {
        if (!DebugView::enabled) return;
        created.ForEachNavMeshEdge([](const Vector3& from, const Vector3& to) {
            // Lifted a little so the lines are not hidden in the floor.
            const Vector3 lift(0, 0.02f, 0);
            DebugLines::Add(from + lift, to + lift, Color{0.2f, 0.6f, 1.0f, 1});
        });
    });
    return created;
}

// Dropping the pending build comes first: its result would be older than this one, and its thread
// reads the inputs that an update overwrites.
bool NavigationWorld::Build(const NavMeshBuildSettings& settings) {
    DropPendingBuild();
    const NavGeometry geometry = CollectSceneGeometry(world_, settings.layerMask);
    if (mesh_ && settings == settings_ && !geometry.empty() && grid_.Covers(geometry)) return UpdateTiles(geometry);
    return BuildAll(settings, geometry);
}

// True means that a build was started, queued or finished; one that fails later is reported in the
// log. Cases that a tile update cannot serve are built in full before this returns.
bool NavigationWorld::BuildInBackground(const NavMeshBuildSettings& settings) {
    if (pending_.valid()) {
        // One request is remembered, and a later one replaces it. That loses nothing, since the
        // geometry is collected when the repeat starts.
        buildAgain_ = settings;
        return true;
    }
    auto geometry = std::make_shared<const NavGeometry>(CollectLiveSceneGeometry(world_, settings.layerMask));
    if (!mesh_ || settings != settings_ || geometry->empty() || !grid_.Covers(*geometry)) return BuildAll(settings, *geometry);
    try {
        // The geometry is shared and the grid and settings are copied, but the earlier inputs are
        // passed by pointer. They must stay untouched while pending_ is valid.
        pending_ = std::async(std::launch::async, [geometry, grid = grid_, built = settings_, previous = &tileInputs_] {
            return BuildChangedTiles(*geometry, grid, *previous, built);
        });
    } catch (const std::system_error&) {
        // No thread to spare: built here and now.
        return UpdateTiles(*geometry);
    }
    return true;
}

void NavigationWorld::SwapInFinishedBuild() {
    // Waiting for zero seconds merely asks whether the build is done, so a frame is not held up by
    // it.
    if (!pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // get() leaves pending_ invalid. The repeat below depends on this: otherwise BuildInBackground
    // would queue it again instead of starting it.
    SwapIn(pending_.get());
    if (!buildAgain_) return;
    const NavMeshBuildSettings again = *buildAgain_;
    buildAgain_.reset();
    BuildInBackground(again);
}

void NavigationWorld::DropPendingBuild() {
    // A running build cannot be cancelled, so this blocks until it is done and then throws its
    // result away.
    if (pending_.valid()) pending_.wait();
    pending_ = {};
    buildAgain_.reset();
}

bool NavigationWorld::BuildAll(const NavMeshBuildSettings& settings) {
    DropPendingBuild();
    return BuildAll(settings, CollectSceneGeometry(world_, settings.layerMask));
}

bool NavigationWorld::Fail(const std::string& why) const {
    world_.log().Write(LogLevel::Error, "Navigation mesh not built: " + why, world_.time().frameCount);
    return false;
}

// Everything is built in local variables, and the members are replaced after the last point of
// failure. A failed build therefore leaves the old mesh, its crowd and the agents in it as they
// were.
bool NavigationWorld::BuildAll(const NavMeshBuildSettings& settings, const NavGeometry& geometry) {
    if (geometry.empty()) return Fail("no solid collider to build on");
    // Written as negations so that NaN is refused along with zero and negative sizes.
    if (!(settings.cellSize > 0) || !(settings.cellHeight > 0) || !(settings.agentHeight > 0))
        return Fail("cell size, cell height and agent height must be positive");
    const NavTileGrid grid = NavTileGrid::Covering(geometry, settings);
    std::string error;
    NavMeshPtr mesh = CreateTiledNavMesh(grid, error);
    if (!mesh) return Fail(error);
    std::vector<std::vector<float>> inputs = grid.Split(geometry);
    std::vector<NavTileJob> jobs;
    for (int z = 0; z < grid.tilesZ; ++z) {
        for (int x = 0; x < grid.tilesX; ++x) jobs.push_back({x, z, &inputs[static_cast<std::size_t>(z * grid.tilesX + x)]});
    }
    std::vector<NavTileBuildResult> tiles = BuildNavTiles(jobs, grid, settings);
    std::vector<int> polygons(inputs.size(), 0);
    const int maxPolygons = mesh->getParams()->maxPolys;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        NavTileBuildResult& tile = tiles[i];
        if (!tile.error.empty()) return Fail(tile.error);
        if (!tile.data) continue;
        if (tile.polygonCount > maxPolygons) return Fail("too many polygons for one navigation tile");
        if (dtStatusFailed(mesh->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr))) return Fail("navigation mesh tile");
        // With DT_TILE_FREE_DATA the mesh frees the data once it has accepted the tile, so
        // ownership is let go after success. On failure the tile's own pointer still frees it.
        tile.data.release();
        polygons[i] = tile.polygonCount;
    }
    const int polygonCount = DropSmallIslands(*mesh, settings.minRegionArea);
    if (polygonCount == 0) return Fail("no walkable surface");
    NavMeshQueryPtr query(dtAllocNavMeshQuery());
    CrowdPtr crowd(dtAllocCrowd());
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes)) || !crowd || !crowd->init(kMaxAgents, kMaxAgentRadius, mesh.get()))
        return Fail("out of memory for the search and the crowd");
    // The agents must let go of the old crowd while it still exists.
    for (NavMeshAgent* agent : agents_) agent->ForgetCrowd();
    // The crowd and the search point into the mesh: they go first.
    crowd_ = std::move(crowd);
    query_ = std::move(query);
    mesh_ = std::move(mesh);
    // A new crowd starts with Detour's own filter, so the walkable flag is set again for each one.
    crowd_->getEditableFilter(0)->setIncludeFlags(kWalkableAreaFlag);
    ConfigureAvoidance();
    settings_ = settings;
    grid_ = grid;
    tileInputs_ = std::move(inputs);
    tilePolygons_ = std::move(polygons);
    polygonCount_ = polygonCount;
    rebuiltTiles_ = grid_.tileCount();
    ++meshGeneration_;
    for (NavMeshAgent* agent : agents_) PlaceOrWarn(*agent);
    return true;
}

bool NavigationWorld::UpdateTiles(const NavGeometry& geometry) {
    return SwapIn(BuildChangedTiles(geometry, grid_, tileInputs_, settings_));
}

// Checks the whole update before touching the mesh, so a failure there leaves the old one in use.
// The total is corrected by differences: with tiles of 5, 3 and 0 polygons, rebuilding the second
// to 0 gives 8 + (0 - 3) = 5.
bool NavigationWorld::SwapIn(NavTileUpdate update) {
    // Before small islands are dropped: whether Recast found anything walkable at all.
    int polygonCount = std::accumulate(tilePolygons_.begin(), tilePolygons_.end(), 0);
    for (const NavTileUpdate::Tile& tile : update.tiles) {
        if (!tile.built.error.empty()) return Fail(tile.built.error);
        if (tile.built.polygonCount > mesh_->getParams()->maxPolys) return Fail("too many polygons for one navigation tile");
        polygonCount += tile.built.polygonCount - tilePolygons_[static_cast<std::size_t>(tile.z * grid_.tilesX + tile.x)];
    }
    if (polygonCount == 0) return Fail("no walkable surface");
    rebuiltTiles_ = static_cast<int>(update.tiles.size());
    // With no tile changed, the mesh, its generation and the agents are left alone.
    if (update.tiles.empty()) return true;
    ++meshGeneration_;
    for (NavTileUpdate::Tile& tile : update.tiles) {
        const std::size_t index = static_cast<std::size_t>(tile.z * grid_.tilesX + tile.x);
        if (const dtTileRef old = mesh_->getTileRefAt(tile.x, tile.z, 0)) mesh_->removeTile(old, nullptr, nullptr);
        // Cleared first, so that a tile with nothing walkable, or one that could not be added,
        // counts as empty. Its inputs are stored all the same, for the next comparison.
        tilePolygons_[index] = 0;
        tileInputs_[index] = std::move(tile.triangles);
        NavTileBuildResult& built = tile.built;
        if (!built.data) continue;
        // The tile's slot was just freed, so adding can only fail on bad data.
        if (dtStatusFailed(mesh_->addTile(built.data.get(), built.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            world_.log().Write(LogLevel::Error, "Navigation mesh tile not added", world_.time().frameCount);
            continue;
        }
        built.data.release();
        tilePolygons_[index] = built.polygonCount;
    }
    // Runs over the whole mesh, since a changed tile can join or cut off areas in tiles that were
    // not rebuilt.
    polygonCount_ = DropSmallIslands(*mesh_, settings_.minRegionArea);
    for (NavMeshAgent* agent : agents_) {
        // Agents that can carry on keep their state; the others are placed afresh.
        if (!agent->KeepOnRebuiltMesh()) PlaceOrWarn(*agent);
    }
    return true;
}

void NavigationWorld::ConfigureAvoidance() {
    struct Quality {
        unsigned char divisions, rings, depth;
    };
    // Low, Medium, Good, High: more velocity samples, better choices, more time.
    static constexpr Quality qualities[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    // Starts from a copy of the crowd's first preset, so the values not set here keep Detour's
    // defaults.
    dtObstacleAvoidanceParams params = *crowd_->getObstacleAvoidanceParams(0);
    params.velBias = 0.5f;
    for (int i = 0; i < 4; ++i) {
        params.adaptiveDivs = qualities[i].divisions;
        params.adaptiveRings = qualities[i].rings;
        params.adaptiveDepth = qualities[i].depth;
        crowd_->setObstacleAvoidanceParams(i, &params);
    }
}

Vector3 NavigationWorld::placementExtents() const {
    // A radius of 0.35 gives 1.4, so the minimum of 2 m applies; a radius of 0.6 gives 2.4.
    const float across = std::max(2.0f, settings_.agentRadius * 4);
    return {across, settings_.agentHeight, across};
}

bool NavigationWorld::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit{};
    // The negated comparison refuses NaN as well as negative distances; infinity needs its own
    // test.
    if (!query_ || !(maxDistance >= 0) || !std::isfinite(maxDistance)) return false;
    dtQueryFilter areas;
    // Polygon flags are 16 bits wide, so the mask's upper bits are dropped. A mask of 0 matches no
    // polygon.
    areas.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!FindNearestPoint(*query_, areas, source, Vector3(maxDistance), ref, nearest)) return false;
    const float distance = Distance(source, nearest);
    // The search covers a box, whose corners lie about 1.73 times maxDistance away, so the true
    // distance is checked here.
    if (distance > maxDistance) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    mesh_->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    hit.position = nearest;
    hit.distance = distance;
    // An area from 31 up has no bit that a signed int can safely hold, so its mask stays 0.
    hit.mask = poly->getArea() < 31 ? 1 << poly->getArea() : 0;
    hit.hit = true;
    return true;
}

void NavigationWorld::ForEachNavMeshEdge(const std::function<void(Vector3, Vector3)>& visit) const {
    if (!mesh_) return;
    const dtNavMesh& mesh = *mesh_;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& poly = tile->polys[i];
            if (poly.getType() != DT_POLYTYPE_GROUND || (poly.flags & kWalkableAreaFlag) == 0) continue;
            for (int j = 0; j < poly.vertCount; ++j) {
                // An inner edge is drawn by the polygon with the lower index; one where tiles
                // meet, by both tiles.
                const unsigned short neighbour = poly.neis[j];
                // Neighbours are stored as index + 1, with 0 for an outer edge. Polygon 5 with a
                // stored 3 borders polygon 2, which has already drawn the edge.
                if (neighbour != 0 && (neighbour & DT_EXT_LINK) == 0 && neighbour - 1 < i) continue;
                const float* a = &tile->verts[poly.verts[j] * 3];
                const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
                visit(ToVector(a), ToVector(b));
            }
        }
    }
}

void NavigationWorld::Step(float deltaTime) {
    // Comes before the early return, so a finished build is swapped in even with time standing
    // still or no agents.
    SwapInFinishedBuild();
    if (!(deltaTime > 0) || agents_.empty()) return;
    // A frame of 0.05 s gives 1.5, rounded up to two steps of 0.025 s.
    const int steps = std::max(1, static_cast<int>(std::ceil(deltaTime / kMaxCrowdStep)));
    const float each = deltaTime / static_cast<float>(steps);
    for (int s = 0; s < steps; ++s) {
        // All agents hand in their wishes before the crowd moves, and read their results after it,
        // so none acts on a half-updated crowd.
        for (NavMeshAgent* agent : agents_) agent->PrepareStep(each);
        if (crowd_) crowd_->update(each, nullptr);
        for (NavMeshAgent* agent : agents_) agent->FinishStep(each);
    }
}

void NavigationWorld::Register(NavMeshAgent& agent) {
    // Registering twice is harmless: a second entry would step the agent twice. Without a mesh the
    // agent waits in the list until a whole build places it.
    if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
    agents_.push_back(&agent);
    agent.navigation_ = this;
    if (mesh_) PlaceOrWarn(agent);
}

void NavigationWorld::PlaceOrWarn(NavMeshAgent& agent) {
    if (agent.Place()) return;
    const auto placed = std::count_if(agents_.begin(), agents_.end(), [](const NavMeshAgent* a) { return a->isOnNavMesh(); });
    // The agent that failed is not among those counted, so reaching kMaxAgents means that the
    // others hold every place.
    const std::string why = placed >= kMaxAgents ? "the crowd is full (" + std::to_string(kMaxAgents) + " agents)"
                                                 : "it is not close enough to the navigation mesh";
    world_.log().Write(LogLevel::Warning, "NavMeshAgent on '" + agent.gameObject().name() + "' is off the mesh: " + why,
                       world_.time().frameCount);
}

void NavigationWorld::Unregister(NavMeshAgent& agent) {
    // The agent leaves the crowd while it still has its pointer to this object.
    agent.LeaveCrowd();
    agent.navigation_ = nullptr;
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

} // namespace platform
