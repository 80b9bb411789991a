#include "platform/navigation/navigation_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/world.h"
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

NavigationWorld::~NavigationWorld() {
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

bool NavigationWorld::Build(const NavMeshBuildSettings& settings) {
    NavMeshBuildResult built = BuildNavMeshFrom(CollectSceneGeometry(world_, settings.layerMask), settings);
    NavMeshQueryPtr query(built.mesh ? dtAllocNavMeshQuery() : nullptr);
    CrowdPtr crowd(built.mesh ? dtAllocCrowd() : nullptr);
    if (built.mesh && (!query || dtStatusFailed(query->init(built.mesh.get(), kMaxSearchNodes)) || !crowd ||
                       !crowd->init(kMaxAgents, kMaxAgentRadius, built.mesh.get())))
        built.error = "out of memory for the search and the crowd";
    if (!built.error.empty()) {
        world_.log().Write(LogLevel::Error, "Navigation mesh not built: " + built.error, world_.time().frameCount);
        return false;
    }
    for (NavMeshAgent* agent : agents_) agent->ForgetCrowd();
    // The crowd and the search point into the mesh: they go first.
    crowd_ = std::move(crowd);
    query_ = std::move(query);
    mesh_ = std::move(built.mesh);
    crowd_->getEditableFilter(0)->setIncludeFlags(kWalkableAreaFlag);
    ConfigureAvoidance();
    settings_ = settings;
    polygonCount_ = built.polygonCount;
    for (NavMeshAgent* agent : agents_) PlaceOrWarn(*agent);
    return true;
}

void NavigationWorld::ConfigureAvoidance() {
    struct Quality {
        unsigned char divisions, rings, depth;
    };
    // Low, Medium, Good, High: more velocity samples, better choices, more time.
    static constexpr Quality qualities[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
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
    const float across = std::max(2.0f, settings_.agentRadius * 4);
    return {across, settings_.agentHeight, across};
}

bool NavigationWorld::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit{};
    if (!query_ || !(maxDistance >= 0) || !std::isfinite(maxDistance)) return false;
    dtQueryFilter areas;
    areas.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!FindNearestPoint(*query_, areas, source, Vector3(maxDistance), ref, nearest)) return false;
    const float distance = Distance(source, nearest);
    if (distance > maxDistance) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    mesh_->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    hit.position = nearest;
    hit.distance = distance;
    hit.mask = poly->getArea() < 31 ? 1 << poly->getArea() : 0;
    hit.hit = true;
    return true;
}

void NavigationWorld::ForEachNavMeshEdge(const std::function<void(Vector3, Vector3)>& visit) const {
    if (!mesh_) return;
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*mesh_).getTile(0);
    if (!tile || !tile->header) return;
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        if (poly.getType() != DT_POLYTYPE_GROUND) continue;
        for (int j = 0; j < poly.vertCount; ++j) {
            // An inner edge is drawn by the polygon with the lower index.
            const unsigned short neighbour = poly.neis[j];
            if (neighbour != 0 && (neighbour & DT_EXT_LINK) == 0 && neighbour - 1 < i) continue;
            const float* a = &tile->verts[poly.verts[j] * 3];
            const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
            visit(ToVector(a), ToVector(b));
        }
    }
}

void NavigationWorld::Step(float deltaTime) {
    if (!(deltaTime > 0) || agents_.empty()) return;
    const int steps = std::max(1, static_cast<int>(std::ceil(deltaTime / kMaxCrowdStep)));
    const float each = deltaTime / static_cast<float>(steps);
    for (int s = 0; s < steps; ++s) {
        for (NavMeshAgent* agent : agents_) agent->PrepareStep(each);
        if (crowd_) crowd_->update(each, nullptr);
        for (NavMeshAgent* agent : agents_) agent->FinishStep(each);
    }
}

void NavigationWorld::Register(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
    agents_.push_back(&agent);
    agent.navigation_ = this;
    if (mesh_) PlaceOrWarn(agent);
}

void NavigationWorld::PlaceOrWarn(NavMeshAgent& agent) {
    if (agent.Place()) return;
    const auto placed = std::count_if(agents_.begin(), agents_.end(), [](const NavMeshAgent* a) { return a->isOnNavMesh(); });
    const std::string why = placed >= kMaxAgents ? "the crowd is full (" + std::to_string(kMaxAgents) + " agents)"
                                                 : "it is not close enough to the navigation mesh";
    world_.log().Write(LogLevel::Warning, "NavMeshAgent on '" + agent.gameObject().name() + "' is off the mesh: " + why,
                       world_.time().frameCount);
}

void NavigationWorld::Unregister(NavMeshAgent& agent) {
    agent.LeaveCrowd();
    agent.navigation_ = nullptr;
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

} // namespace platform
