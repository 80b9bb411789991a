#pragma once

#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "DetourNavMeshQuery.h"
#include "platform/math/math.h"
#include "platform/navigation/detour_ptr.h"
#include "platform/navigation/nav_mesh_build_settings.h"
#include "platform/navigation/nav_tile_grid.h"
#include "platform/navigation/nav_tile_update.h"

namespace platform {

class World;
class NavMeshAgent;
struct NavMeshHit;
struct NavGeometry;

// The navigation mesh of one world, its crowd and its agents. Built at run time from the
// scene's colliders (NavMeshSurface asks for it), rebuilt on demand after furniture moves.
class NavigationWorld {
public:
    static constexpr int kMaxAgents = 256;

    explicit NavigationWorld(World& world);
    ~NavigationWorld();
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // The world's navigation, created on first use together with its frame step.
    static NavigationWorld& Of(World& world);

    // Brings the mesh up to date with the scene now, rebuilding only the tiles whose
    // colliders changed. Agents keep walking; those whose path ran over a rebuilt tile, or
    // stopped short, plan again from where they stand. With other settings, or a scene grown
    // past the mesh's tiles, every tile is built anew. On failure the old mesh stays.
    // A build pending in the background is dropped first.
    bool Build(const NavMeshBuildSettings& settings);
    // As Build, but the changed tiles are built off the main loop from the scene as it is now
    // and swapped in at the start of a later frame's step, once done; agents walk on the old
    // tiles meanwhile. Asked again while a build is under way, it builds once more when that
    // one is in. Anything Build would redo whole is done at once. False only if that fails.
    bool BuildInBackground(const NavMeshBuildSettings& settings);
    // Whether tiles are being built in the background.
    bool buildPending() const { return pending_.valid(); }
    // Builds every tile from scratch (a build pending in the background is dropped); agents are put back on the new mesh where they stand,
    // keep their destinations and plan again.
    bool BuildAll(const NavMeshBuildSettings& settings);
    bool hasNavMesh() const { return mesh_ != nullptr; }
    int polygonCount() const { return polygonCount_; }
    // How many tiles the last successful build made anew, and how many the mesh has.
    int rebuiltTileCount() const { return rebuiltTiles_; }
    int tileCount() const { return grid_.tileCount(); }
    const NavMeshBuildSettings& settings() const { return settings_; }

    // The nearest mesh point within maxDistance of source, on polygons whose area is in areaMask.
    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) const;
    // Each polygon edge of the mesh once (where tiles meet, once from each side), for debug
    // drawing.
    void ForEachNavMeshEdge(const std::function<void(Vector3, Vector3)>& visit) const;

    // Moves every agent by deltaTime seconds of game time.
    void Step(float deltaTime);

    const std::vector<NavMeshAgent*>& agents() const { return agents_; }

private:
    friend class NavMeshAgent;

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void PlaceOrWarn(NavMeshAgent& agent);
    void ConfigureAvoidance();
    bool BuildAll(const NavMeshBuildSettings& settings, const NavGeometry& geometry);
    bool UpdateTiles(const NavGeometry& geometry);
    bool SwapIn(NavTileUpdate update);
    void SwapInFinishedBuild();
    void DropPendingBuild();
    bool Fail(const std::string& why) const;

    dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return filter_; }
    dtCrowd& crowd() const { return *crowd_; }
    World& world() const { return world_; }
    // How far from the mesh an agent may stand and still be put on it.
    Vector3 placementExtents() const;
    // Changes whenever tiles are built or swapped in, so that corners worked out on the old
    // tiles are not read again.
    unsigned meshGeneration() const { return meshGeneration_; }

    World& world_;
    NavMeshBuildSettings settings_;
    NavMeshPtr mesh_;
    NavMeshQueryPtr query_;
    CrowdPtr crowd_;
    dtQueryFilter filter_;
    int polygonCount_ = 0;
    NavTileGrid grid_;
    // What each tile was last built from, and how many polygons came out.
    std::vector<std::vector<float>> tileInputs_;
    std::vector<int> tilePolygons_;
    int rebuiltTiles_ = 0;
    unsigned meshGeneration_ = 0;
    std::vector<NavMeshAgent*> agents_;
    // Reads tileInputs_: nothing else touches the tiles' inputs while it runs.
    std::future<NavTileUpdate> pending_;
    std::optional<NavMeshBuildSettings> buildAgain_;
};

} // namespace platform
