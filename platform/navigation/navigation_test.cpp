/*
 * Runs agents and mesh builds through a small simulated store and checks what game code can
 * observe: paths, positions, velocities, sampled points and log entries. The scene wakes its
 * surface once the colliders exist, so by default a test starts with a mesh in place; agents are
 * then added and World::Step advances them in fixed 0.02 s frames. After moving a unit a test has
 * to ask for a build itself, either at once or in the background, where later steps bring the
 * result in. Meshes are compared by their sorted edges, paths by points sampled along their legs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/world.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/collider.h"

namespace platform {
namespace {

// Fifty frames make a second, so a limit of 1500 frames is 30 s: enough for 45 m at the 1.5 m/s
// the agents are given.
constexpr float kFrame = 0.02f;
const Vector3 kEntrance{0, 0, -9};
const Vector3 kCounterFront{7, 0, 6.8f};

float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The game's own arrival test: nothing pending, within the stopping distance, at rest.
bool HasArrived(const NavMeshAgent& agent) {
    return !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance &&
           (!agent.hasPath() || agent.velocity() == Vector3(0, 0, 0));
}

// A 20 x 20 m store: floor, walls with a 2 m entrance gap in the south wall, four shelving
// units as long boxes with aisles between them, a counter in the north-east, and a closed
// office in the north-west corner that nothing can walk into.
class StoreScene {
public:
    // Built like a scene load: the surface wakes, and builds, once everything exists.
    explicit StoreScene(bool buildOnAwake = true) {
        world.BeginConstruction();
        // The box is 0.2 m thick and centred at -0.1, which puts the floor's upper face at y = 0,
        // the height the tests use for positions.
        Solid("Floor", {0, -0.1f, 0}, {20, 0.2f, 20});
        Solid("North wall", {0, 1.5f, 10}, {20, 3, 0.2f});
        Solid("East wall", {10, 1.5f, 0}, {0.2f, 3, 20});
        Solid("West wall", {-10, 1.5f, 0}, {0.2f, 3, 20});
        // The two halves span x from -10 to -1 and from 1 to 10, leaving the entrance between -1
        // and 1.
        Solid("South wall west of the entrance", {-5.5f, 1.5f, -10}, {9, 3, 0.2f});
        Solid("South wall east of the entrance", {5.5f, 1.5f, -10}, {9, 3, 0.2f});
        // Each unit covers z from -5 to 3 and is 1 m wide, with 3 m between neighbours. Tests pick
        // them by index: units[0] is the westernmost, at x = -6, and units[3] the easternmost, at
        // x = 6.
        for (float x : {-6.0f, -2.0f, 2.0f, 6.0f}) units.push_back(Solid("Shelving unit", {x, 1, -1}, {1, 2, 8}));
        // The counter's south face is at z = 7.5, so kCounterFront lies 0.7 m in front of it.
        counter = Solid("Counter", {7, 0.5f, 8}, {4, 1, 1});
        Solid("Office wall east", {-7, 1.5f, 8.5f}, {0.2f, 3, 3});
        Solid("Office wall south", {-8.5f, 1.5f, 7}, {3, 3, 0.2f});
        surface = world.CreateObject("Navigation")->AddComponent<NavMeshSurface>();
        // Setting this after AddComponent still counts, because the surface does not wake until
        // construction ends.
        surface->buildOnAwake = buildOnAwake;
        world.EndConstruction();
    }

    GameObject* Solid(const std::string& name, const Vector3& position, const Vector3& size) {
        GameObject* go = world.CreateObject(name);
        go->transform().SetPosition(position);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }

    // Set up like a customer.
    NavMeshAgent* Agent(const Vector3& at, const std::string& name = "Customer") {
        GameObject* go = world.CreateObject(name);
        go->transform().SetPosition(at);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->speed = 1.5f;
        agent->angularSpeed = 3600;
        // At 100 the agent can gain 2 m/s in one 0.02 s frame, more than its speed of 1.5, so it
        // reaches full pace or comes to rest almost at once and the tests need not allow for long
        // ramps.
        agent->acceleration = 100;
        agent->stoppingDistance = 0.1f;
        // Avoidance is off so that an agent's course depends on the mesh alone; the crowd test
        // turns it on for itself.
        agent->obstacleAvoidance = ObstacleAvoidanceType::None;
        return agent;
    }

    // Steps until `done` holds (checked after each frame, like a step sequence polling).
    bool StepUntil(const std::function<bool()>& done, int maxFrames, const std::function<void()>& eachFrame = {}) {
        for (int i = 0; i < maxFrames; ++i) {
            world.Step(kFrame);
            if (eachFrame) eachFrame();
            if (done()) return true;
        }
        return false;
    }

    // Steps with no condition and no real waiting, so simulated time runs ahead of the clock;
    // tests that wait for a background build sleep in StepUntil instead.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }

    World world;
    std::vector<GameObject*> units;
    GameObject* counter = nullptr;
    NavMeshSurface* surface = nullptr;
};

// Whether a floor-level point lies inside the footprint of a box on the floor.
bool InsideFootprint(const Vector3& point, const GameObject& box) {
    const Vector3 local = box.transform().InverseTransformPoint(point);
    const Vector3 half = box.GetComponent<BoxCollider>()->size / 2.0f;
    return std::abs(local.x) < half.x && std::abs(local.z) < half.z;
}

// Samples 51 points along each leg, ends included, so a 10 m leg is checked every 0.2 m; a cut
// across a box corner shorter than the spacing can slip through. Fewer than two corners check
// nothing, so an empty path passes here. It returns void because ASSERT_FALSE needs that, and
// stops at the first crossing.
void ExpectCornersClearOf(const std::vector<Vector3>& corners, const std::vector<GameObject*>& boxes) {
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        for (int s = 0; s <= 50; ++s) {
            const Vector3 p = glm::mix(corners[i], corners[i + 1], static_cast<float>(s) / 50);
            for (const GameObject* box : boxes) ASSERT_FALSE(InsideFootprint(p, *box)) << "leg " << i << " crosses " << box->name();
        }
    }
}

TEST(Navigation, AgentWalksFromTheEntranceToTheCounterAroundTheUnits) {
    StoreScene store;
    NavMeshAgent* agent = store.Agent(kEntrance);
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination(kCounterFront));
    // Read in the same frame, as the customer does: a real path, never a stale arrival.
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    // The straight line is hypot(7, 15.8), about 17.3 m, so a path that bends round the units must
    // come out longer than 17.4 m.
    EXPECT_GT(agent->remainingDistance(), Flat(kEntrance, kCounterFront) + 0.1f) << "the straight line is blocked";
    EXPECT_FALSE(HasArrived(*agent));
    const std::vector<Vector3> corners = agent->pathCorners();
    // Start and end make two corners; going round the units needs at least two turns between them.
    EXPECT_GE(corners.size(), 4u);
    std::vector<GameObject*> obstacles = store.units;
    obstacles.push_back(store.counter);
    ExpectCornersClearOf(corners, obstacles);

    bool facedItsWay = false;
    const bool arrived = store.StepUntil([&] { return HasArrived(*agent); }, 1500, [&] {
        const Vector3 at = agent->transform().position();
        for (const GameObject* box : obstacles) ASSERT_FALSE(InsideFootprint(at, *box)) << "walked into " << box->name();
        const Vector3 v = agent->velocity();
        // Slow frames are left out, since the heading means little while starting or stopping. The
        // flag is overwritten on each fast frame, so the last one decides; a dot product of 0.99
        // allows about 8 degrees.
        if (glm::length(v) > 1) facedItsWay = glm::dot(agent->transform().forward(), glm::normalize(v)) > 0.99f;
    });
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(facedItsWay);
    EXPECT_EQ(agent->velocity(), Vector3(0, 0, 0));
    EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance);
    // The agent may halt as soon as it is within the stopping distance, so that distance is part
    // of the tolerance, with 2 cm to spare.
    EXPECT_LE(Flat(agent->transform().position(), kCounterFront), agent->stoppingDistance + 0.02f);
    // Half a second more would show an agent that drifts or starts again after arriving.
    store.Step(25);
    EXPECT_TRUE(HasArrived(*agent)) << "an arrived agent stays at rest";
    EXPECT_EQ(agent->velocity(), Vector3(0, 0, 0));
}

// Follows one agent across a rebuild made while it walks: it must stay on the mesh with its
// destination, and its path must change to suit the unit's new place.
TEST(Navigation, RebuildAfterAUnitMovesSendsTheWalkingAgentAroundItsNewPlace) {
    StoreScene store;
    NavMeshAgent* agent = store.Agent(kEntrance);
    ASSERT_TRUE(agent->SetDestination(kCounterFront));
    // Two seconds, at most 3 m of walking: far enough to be under way, and still well short of
    // where the unit will lie.
    store.Step(100);
    const Vector3 before = agent->transform().position();
    ASSERT_GT(Flat(before, kEntrance), 1) << "the agent is on its way";

    // The east unit now lies across the way to the counter, open only at its west end.
    GameObject* moved = store.units[3];
    moved->transform().SetPosition({6, 1, 5});
    // Turned, the unit runs from x = 2 to x = 10 and so meets the east wall, which leaves no way
    // round that end.
    moved->transform().SetEulerAngles({0, 90, 0});
    ASSERT_TRUE(store.surface->BuildNavMesh());

    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->destination(), kCounterFront);
    EXPECT_LT(Flat(agent->transform().position(), before), 0.05f) << "re-added where it stood";
    const std::vector<Vector3> corners = agent->pathCorners();
    ExpectCornersClearOf(corners, {moved});
    // The unit's west end is at x = 2 and its south side at z = 4.5, so a corner west of 2 and
    // north of 4 shows that the path takes the open end.
    EXPECT_TRUE(std::any_of(corners.begin(), corners.end(), [](const Vector3& c) { return c.x < 2 && c.z > 4; }))
        << "the path turns round the unit's west end";
    NavMeshHit hit;
    // The unit used to cover this point. With a radius of 0.2 m the sample can succeed only if the
    // mesh has been filled in there, not by finding the aisle beside it.
    EXPECT_TRUE(NavMesh::SamplePosition({6, 0, -1}, hit, 0.2f, NavMesh::AllAreas)) << "its old place is floor now";

    // The detour is longer than the plain walk, hence 2500 frames, or 50 s.
    const bool arrived = store.StepUntil([&] { return HasArrived(*agent); }, 2500, [&] {
        ASSERT_FALSE(InsideFootprint(agent->transform().position(), *moved));
    });
    EXPECT_TRUE(arrived);
}

// The mesh's edges as sorted coordinates, to compare two meshes by.
std::vector<std::array<float, 6>> Edges(const NavigationWorld& navigation) {
    std::vector<std::array<float, 6>> edges;
    navigation.ForEachNavMeshEdge([&](Vector3 a, Vector3 b) { edges.push_back({a.x, a.y, a.z, b.x, b.y, b.z}); });
    std::sort(edges.begin(), edges.end());
    return edges;
}

// Checks the promise that partial updates rest on: swapping in the changed tiles must give the
// same mesh as building the whole scene from nothing.
TEST(Navigation, MovingAUnitRebuildsOnlyTheTilesItReachesAndGivesTheMeshOfAWholeBuild) {
    StoreScene store;
    NavigationWorld& navigation = NavigationWorld::Of(store.world);
    // The surface built once on waking. With the same settings and geometry this second build
    // finds no tile whose triangles differ, and still reports success.
    ASSERT_TRUE(store.surface->BuildNavMesh());
    EXPECT_EQ(navigation.rebuiltTileCount(), 0) << "nothing moved";

    store.units[0]->transform().SetPosition({-6, 1, 3});
    // An inactive counter has to drop out of the geometry, so the update covers a removed collider
    // as well as a moved one.
    store.counter->SetActive(false);
    ASSERT_TRUE(store.surface->BuildNavMesh());
    EXPECT_GT(navigation.rebuiltTileCount(), 0);
    EXPECT_LT(navigation.rebuiltTileCount(), navigation.tileCount() / 2);
    const auto updated = Edges(navigation);
    const int polygons = navigation.polygonCount();

    // BuildAll skips the comparison with earlier inputs and so gives an independent mesh to hold
    // the updated one against.
    ASSERT_TRUE(navigation.BuildAll(store.surface->settings()));
    EXPECT_EQ(navigation.rebuiltTileCount(), navigation.tileCount());
    EXPECT_EQ(navigation.polygonCount(), polygons);
    EXPECT_EQ(Edges(navigation), updated);

    // Changed settings rule out a tile update even though no collider moved, since the stored
    // triangles do not tell how a tile was carved from them.
    store.surface->agentRadius = 0.5f;
    ASSERT_TRUE(store.surface->BuildNavMesh());
    EXPECT_EQ(navigation.rebuiltTileCount(), navigation.tileCount()) << "another agent size carves every tile anew";
}

TEST(Navigation, AnAgentAwayFromAMovedUnitWalksOnUndisturbed) {
    StoreScene store;
    // This agent walks up the west side, between the wall and the first unit, more than 10 m from
    // where the eastern unit goes.
    NavMeshAgent* agent = store.Agent({-8.5f, 0, -8});
    const Vector3 to{-8.5f, 0, 5};
    ASSERT_TRUE(agent->SetDestination(to));
    store.Step(40);
    const Vector3 velocity = agent->velocity();
    const std::vector<Vector3> corners = agent->pathCorners();
    ASSERT_GT(glm::length(velocity), 1) << "under way";

    store.units[3]->transform().SetPosition({6, 1, 5});
    store.units[3]->transform().SetEulerAngles({0, 90, 0});
    ASSERT_TRUE(store.surface->BuildNavMesh());
    // Exact equality is meant: an agent whose tiles were left alone must keep its state as it is,
    // while one taken out of the crowd and put back would lose its velocity.
    EXPECT_EQ(agent->velocity(), velocity);
    EXPECT_EQ(agent->pathCorners(), corners);
    // One more step shows that the crowd still drives the agent after the swap, and not just that
    // its old values can still be read.
    store.Step(1);
    EXPECT_GT(glm::length(agent->velocity()), 1);
    EXPECT_TRUE(store.StepUntil([&] { return HasArrived(*agent); }, 1500));
    EXPECT_LE(Flat(agent->transform().position(), to), agent->stoppingDistance + 0.02f);
}

// The heading an agent takes: from where it stands towards its first corner.
float AlongFirstCorner(const NavMeshAgent& agent) {
    const std::vector<Vector3> corners = agent.pathCorners();
    if (corners.size() < 2 || glm::length(agent.velocity()) < 1e-3f) return 0;
    Vector3 way = corners[1] - corners[0];
    way.y = 0;
    Vector3 moving = agent.velocity();
    moving.y = 0;
    return glm::dot(glm::normalize(way), glm::normalize(moving));
}

TEST(Navigation, AnAgentSentElsewhereMidWayTurnsOntoTheNewCorners) {
    StoreScene store;
    NavMeshAgent* agent = store.Agent(kEntrance);
    ASSERT_TRUE(agent->SetDestination(kCounterFront));
    store.Step(60);
    // 0.95 allows about 18 degrees between the heading and the leg. Checking it before the change
    // of mind shows that the agent really was following the old path.
    ASSERT_GT(AlongFirstCorner(*agent), 0.95f);

    const Vector3 back{-8.5f, 0, -8};
    ASSERT_TRUE(agent->SetDestination(back));
    // Read before any step: the corners must belong to the new destination at once. The same check
    // after five steps shows that the crowd's update does not bring the old path back.
    EXPECT_LT(Flat(agent->pathCorners().back(), back), 0.05f);
    store.Step(5);
    EXPECT_LT(Flat(agent->pathCorners().back(), back), 0.05f);
    EXPECT_GT(AlongFirstCorner(*agent), 0.95f) << "heading along the new path";
    EXPECT_TRUE(store.StepUntil([&] { return HasArrived(*agent); }, 1500));
    EXPECT_LE(Flat(agent->transform().position(), back), agent->stoppingDistance + 0.02f);
}

// Stops the agent for the whole of the background build, so that its distance before and after the
// swap is measured from the same place and the difference comes from the mesh alone.
TEST(Navigation, AnAgentStoppedWhileTilesSwapInWalksOnAlongTheNewMesh) {
    StoreScene store;
    NavigationWorld& navigation = NavigationWorld::Of(store.world);
    NavMeshAgent* agent = store.Agent(kEntrance);
    ASSERT_TRUE(agent->SetDestination(kCounterFront));
    store.Step(100);
    agent->isStopped = true;
    // A few frames let the agent come to rest before its distance is noted.
    store.Step(5);
    const float remaining = agent->remainingDistance();

    GameObject* across = store.units[3];
    across->transform().SetPosition({6, 1, 5});
    across->transform().SetEulerAngles({0, 90, 0});
    ASSERT_TRUE(store.surface->BuildNavMeshInBackground());
    // Simulated frames take almost no real time, so without the sleep all 600 could pass before
    // the building thread is done. With it the wait is at least 12 s before giving up.
    ASSERT_TRUE(store.StepUntil([&] { return !navigation.buildPending(); }, 600,
                                [] { std::this_thread::sleep_for(std::chrono::duration<float>(kFrame)); }));
    store.Step(1);
    ExpectCornersClearOf(agent->pathCorners(), {across});
    // The unit now closes the direct way, so a distance that had hardly grown would mean the agent
    // kept its old path.
    EXPECT_GT(agent->remainingDistance(), remaining + 0.5f) << "the way round the unit is longer";

    agent->isStopped = false;
    const bool arrived = store.StepUntil([&] { return HasArrived(*agent); }, 2500, [&] {
        ASSERT_FALSE(InsideFootprint(agent->transform().position(), *across));
    });
    EXPECT_TRUE(arrived);
}

// Two changes are asked for one after the other, and both must be in the mesh when nothing is
// pending any more, without the agent halting meanwhile.
TEST(Navigation, TilesBuiltInTheBackgroundComeInAtALaterStepWhileAgentsWalkOn) {
    StoreScene store;
    NavigationWorld& navigation = NavigationWorld::Of(store.world);
    NavMeshAgent* agent = store.Agent(kEntrance);
    ASSERT_TRUE(agent->SetDestination(kCounterFront));
    store.Step(100);
    const std::vector<Vector3> corners = agent->pathCorners();

    GameObject* across = store.units[3];
    across->transform().SetPosition({6, 1, 5});
    across->transform().SetEulerAngles({0, 90, 0});
    ASSERT_TRUE(store.surface->BuildNavMeshInBackground());
    ASSERT_TRUE(navigation.buildPending());
    // Asked again while under way: the second change comes in too.
    store.units[0]->transform().SetPosition({-6, 1, 3});
    // The first build has already taken its copy of the geometry, so it cannot hold this move; the
    // request is kept and starts a second build once the first is in.
    ASSERT_TRUE(store.surface->BuildNavMeshInBackground());
    EXPECT_EQ(agent->pathCorners(), corners) << "the old mesh stays in use until the new tiles are built";

    // Each frame takes its real time, as in the game, for the build to come in a few frames on.
    const bool in = store.StepUntil([&] { return !navigation.buildPending(); }, 600, [&] {
        std::this_thread::sleep_for(std::chrono::duration<float>(kFrame));
        ASSERT_GT(glm::length(agent->velocity()), 1) << "walks on while the tiles are built";
    });
    ASSERT_TRUE(in);
    EXPECT_GT(navigation.rebuiltTileCount(), 0);
    ExpectCornersClearOf(agent->pathCorners(), {across});
    const auto swapped = Edges(navigation);
    ASSERT_TRUE(navigation.BuildAll(store.surface->settings()));
    // A match shows that the second move was picked up too: had it been lost, the whole build
    // would differ around units[0].
    EXPECT_EQ(Edges(navigation), swapped) << "the mesh of a whole build of the scene as it is now";
}

// Sets an older background build against a newer immediate one. The unit stands at z = 5 for the
// first and at z = -5 for the second, so the two meshes differ and a late swap would show in the
// edges.
TEST(Navigation, ABuildNowDropsTheOneUnderWayInTheBackground) {
    StoreScene store;
    NavigationWorld& navigation = NavigationWorld::Of(store.world);
    store.units[3]->transform().SetPosition({6, 1, 5});
    ASSERT_TRUE(store.surface->BuildNavMeshInBackground());
    store.units[3]->transform().SetPosition({6, 1, -5});
    ASSERT_TRUE(store.surface->BuildNavMesh());
    EXPECT_FALSE(navigation.buildPending());
    const auto built = Edges(navigation);
    // Finished background builds come in during steps, so these give a leftover one its chance to
    // do harm.
    store.Step(5);
    EXPECT_EQ(Edges(navigation), built) << "the older snapshot never comes in over the newer mesh";

    // Left under way when the world goes: it is waited for, not left writing into freed tiles.
    store.units[0]->transform().SetPosition({-6, 1, 3});
    // Nothing is checked after this. The test ends with the build still running, which puts the
    // world's destruction to the proof.
    ASSERT_TRUE(store.surface->BuildNavMeshInBackground());
}

TEST(Navigation, FailedRebuildKeepsTheMeshAndItsAgents) {
    StoreScene store;
    NavMeshAgent* agent = store.Agent(kEntrance);
    ASSERT_TRUE(agent->SetDestination(kCounterFront));
    // A cell size of 0 differs from the settings in use, so the build goes the whole way instead
    // of updating tiles, and is refused before anything of the old mesh is replaced.
    store.surface->cellSize = 0;
    EXPECT_FALSE(store.surface->BuildNavMesh());
    EXPECT_TRUE(store.world.log().Contains(LogLevel::Error, "Navigation mesh not built"));
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->hasPath());
    // Walking to the end shows that the old mesh and crowd still work, beyond their flags looking
    // right.
    EXPECT_TRUE(store.StepUntil([&] { return HasArrived(*agent); }, 1500));
}

// Checks both kinds of destination that cannot be reached: one past the edge of the floor, and one
// on floor that is cut off.
TEST(Navigation, DestinationOffTheMeshGivesAPartialPathToTheClosestReachablePoint) {
    struct Case {
        std::string name;
        Vector3 destination;
        Vector3 expectedEnd;
        float tolerance;
    };
    const Case cases[] = {
        // The floor ends at the wall's inner face, less the agent radius.
        {"beyond the north wall", {0, 0, 15}, {0, 0, 9.55f}, 0.15f},
        // On the office floor, which no path reaches: the nearest point outside its wall.
        {"inside the closed office", {-8, 0, 9}, {-6.55f, 0, 9}, 0.3f},
    };
    for (const Case& c : cases) {
        // Each case gets a store of its own, so that the walk of one does not set the start of the
        // next.
        StoreScene store;
        NavMeshAgent* agent = store.Agent({-4, 0, 5});
        ASSERT_TRUE(agent->SetDestination(c.destination)) << c.name;
        EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial) << c.name;
        EXPECT_LT(Flat(agent->pathEndPosition(), c.expectedEnd), c.tolerance) << c.name;
        // The agent reports the point it was asked for; where the path really ends is told by
        // pathEndPosition.
        EXPECT_EQ(agent->destination(), c.destination) << c.name;
        ASSERT_TRUE(store.StepUntil([&] { return HasArrived(*agent); }, 1500)) << c.name << ": the end of a partial path counts as reached";
        // The agent may stop short of the path's end by its stopping distance, so both tolerances
        // add up.
        EXPECT_LT(Flat(agent->transform().position(), c.expectedEnd), c.tolerance + agent->stoppingDistance) << c.name;
    }
}

// The unit at x = 2 has its west face at 1.5, and with 0.35 m kept clear the mesh begins at 1.15.
// From its centre that is 0.85 m away, which a radius of 1 reaches and one of 0.5 does not.
TEST(Navigation, SamplePositionFindsTheNearestMeshPointWithinTheRadius) {
    StoreScene store;
    struct Case {
        std::string name;
        Vector3 source;
        float radius;
        int areaMask;
        bool found;
        Vector3 expected;
    };
    const Case cases[] = {
        {"above the floor", {0, 0.5f, -8}, 1, NavMesh::AllAreas, true, {0, 0, -8}},
        {"inside a unit, in reach", {2, 0, -1}, 1, NavMesh::AllAreas, true, {1.15f, 0, -1}},
        {"inside a unit, out of reach", {2, 0, -1}, 0.5f, NavMesh::AllAreas, false, {}},
        {"high above the store", {0, 10, 0}, 2, NavMesh::AllAreas, false, {}},
        {"walkable area not in the mask", {0, 0.5f, -8}, 1, 0, false, {}},
        {"negative radius", {0, 0, -8}, -1, NavMesh::AllAreas, false, {}},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        ASSERT_EQ(NavMesh::SamplePosition(c.source, hit, c.radius, c.areaMask), c.found) << c.name;
        // The hit must be written on failure too, so that a caller that reads it does not find an
        // earlier result.
        EXPECT_EQ(hit.hit, c.found) << c.name;
        if (!c.found) continue;
        // The mesh follows cells, so its edge can lie about one cell, 0.1 m, from the exact place.
        EXPECT_LT(Distance(hit.position, c.expected), 0.12f) << c.name;
        EXPECT_NEAR(hit.distance, Distance(c.source, hit.position), 1e-4f) << c.name;
        EXPECT_LE(hit.distance, c.radius) << c.name;
    }
    // SamplePosition is given no world, so this counts on the newly made one being asked, although
    // the store's is still alive.
    World empty;
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 100, NavMesh::AllAreas)) << "no mesh built";
}

TEST(Navigation, ThirtyAgentsSentToOnePointKeepApart) {
    StoreScene store;
    std::vector<NavMeshAgent*> agents;
    const Vector3 gathering{0, 0, 5.5f};
    for (int i = 0; i < 30; ++i) {
        // Three rows of ten: x runs from -7.6 to 6.8 in steps of 1.6, and z from -8.5 to -6.5, all
        // south of the units.
        NavMeshAgent* agent = store.Agent({-8 + 1.6f * static_cast<float>(i % 10) + 0.4f, 0, -8.5f + static_cast<float>(i / 10)});
        agent->speed = 2;
        agent->acceleration = 8;
        // With no stopping distance the agents keep pressing towards the point, which is the hard
        // case for keeping apart.
        agent->stoppingDistance = 0;
        agent->obstacleAvoidance = ObstacleAvoidanceType::High;
        ASSERT_TRUE(agent->SetDestination(gathering));
        agents.push_back(agent);
    }
    const float radius = agents.front()->radius;
    float closest = 1e9f;
    for (int frame = 0; frame < 1500; ++frame) {
        store.world.Step(kFrame);
        // The first 25 s are for walking and settling; the distances are taken over the last 5 s,
        // when the crowd is densest.
        if (frame < 1250) continue;
        for (std::size_t i = 0; i < agents.size(); ++i) {
            for (std::size_t j = i + 1; j < agents.size(); ++j)
                closest = std::min(closest, Flat(agents[i]->transform().position(), agents[j]->transform().position()));
        }
    }
    // Centres two radii apart would just touch, so 1.5 allows some overlap but not agents standing
    // inside one another.
    EXPECT_GT(closest, 1.5f * radius);
    for (const NavMeshAgent* agent : agents) EXPECT_LT(Flat(agent->transform().position(), gathering), 3.5f) << "all of them came";
}

TEST(Navigation, AgentsWithoutAvoidanceWalkThroughEachOther) {
    // Head-on along one line, and a crowd onto one point: pushing each other, they would lock.
    StoreScene store;
    std::vector<NavMeshAgent*> agents{store.Agent({-8, 0, -5}), store.Agent({8, 0, -5})};
    ASSERT_TRUE(agents[0]->SetDestination({8, 0, -5}));
    ASSERT_TRUE(agents[1]->SetDestination({-8, 0, -5}));
    const Vector3 exit{0, 0, -7};
    for (int i = 0; i < 12; ++i) {
        // Twelve agents start 0.8 m apart in a line from x = -4.5 to 4.3 and close in on the point
        // from both sides.
        agents.push_back(store.Agent({-4.5f + 0.8f * static_cast<float>(i), 0, -8}));
        ASSERT_TRUE(agents.back()->SetDestination(exit));
    }
    // Sixteen metres take about 10.7 s at 1.5 m/s. A limit of 20 s leaves room for the way round,
    // but not for agents that hold each other up.
    EXPECT_TRUE(store.StepUntil(
        [&] { return std::all_of(agents.begin(), agents.end(), [](const NavMeshAgent* a) { return HasArrived(*a); }); },
        1000));
    EXPECT_LT(Flat(agents[0]->transform().position(), {8, 0, -5}), 0.2f);
    EXPECT_LT(Flat(agents.back()->transform().position(), exit), 0.2f);
}

TEST(Navigation, CrowdHoldsItsCapacityAndSaysWhenFull) {
    StoreScene store;
    std::vector<NavMeshAgent*> agents;
    // The loop runs to kMaxAgents inclusive, which makes one agent more than the crowd can hold;
    // the last one made is left waiting.
    for (int i = 0; i <= NavigationWorld::kMaxAgents; ++i)
        agents.push_back(store.Agent({-9 + 0.9f * static_cast<float>(i % 20), 0, -9.3f + 0.7f * static_cast<float>(i / 20)}));
    EXPECT_GE(NavigationWorld::kMaxAgents, 128);
    EXPECT_TRUE(std::all_of(agents.begin(), agents.end() - 1, [](const NavMeshAgent* a) { return a->isOnNavMesh(); }));
    EXPECT_FALSE(agents.back()->isOnNavMesh());
    EXPECT_TRUE(store.world.log().Contains(LogLevel::Warning, "the crowd is full"));
    // Disabling an agent frees its place, and the waiting one must take it within a step without
    // being asked.
    agents.front()->SetEnabled(false);
    store.world.Step(kFrame);
    EXPECT_TRUE(agents.back()->isOnNavMesh()) << "the waiting agent takes the freed place";
}

// Takes one agent through the ways game code can interfere with its walk, in sequence: each part
// starts from where the last one left it.
TEST(Navigation, StopResetWarpAndOutsideMoves) {
    StoreScene store;
    NavMeshAgent* agent = store.Agent(kEntrance);
    ASSERT_TRUE(agent->SetDestination(kCounterFront));
    store.Step(30);

    agent->isStopped = true;
    // Slowing from 1.5 m/s at 100 takes 0.015 s, less than a frame, so the place noted after this
    // step must hold exactly over the next ten.
    store.Step(1);
    const Vector3 stoppedAt = agent->transform().position();
    store.Step(10);
    EXPECT_EQ(agent->velocity(), Vector3(0, 0, 0));
    EXPECT_EQ(agent->transform().position(), stoppedAt);
    EXPECT_TRUE(agent->hasPath()) << "a stopped agent keeps its path";
    agent->isStopped = false;
    store.Step(10);
    EXPECT_GT(Flat(agent->transform().position(), stoppedAt), 0.1f);

    // The target is 1 m above the floor: the warp has to find the mesh below it while the
    // destination stays in force.
    ASSERT_TRUE(agent->Warp({-3.5f, 1, -8}));
    EXPECT_LT(Distance(agent->transform().position(), {-3.5f, 0, -8}), 0.05f) << "put down on the floor";
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->destination(), kCounterFront);
    // Far outside the store there is no mesh, so the warp is refused and the agent stays where it
    // was.
    EXPECT_FALSE(agent->Warp({50, 0, 50}));
    EXPECT_LT(Distance(agent->transform().position(), {-3.5f, 0, -8}), 0.05f);

    // Moved by other code: the agent goes on from there.
    agent->transform().SetPosition({8, 0, -8});
    // In one frame the agent walks up to 0.03 m from its new place, well within the 0.1 m allowed.
    // Had the crowd kept its own position, it would have pulled the agent back by metres.
    store.Step(1);
    EXPECT_LT(Flat(agent->transform().position(), {8, 0, -8}), 0.1f);
    EXPECT_TRUE(store.StepUntil([&] { return HasArrived(*agent); }, 1500));

    ASSERT_TRUE(agent->SetDestination({0, 0, -7}));
    store.Step(20);
    agent->ResetPath();
    const Vector3 resetAt = agent->transform().position();
    EXPECT_FALSE(agent->hasPath());
    // Without a path the distance is 0, so a reset agent passes the arrival test at once.
    EXPECT_EQ(agent->remainingDistance(), 0);
    store.Step(10);
    EXPECT_EQ(agent->velocity(), Vector3(0, 0, 0));
    EXPECT_LT(Flat(agent->transform().position(), resetAt), 0.02f) << "it stands where it was";

    // Sending an agent to where it stands stops it at once, in the same frame.
    ASSERT_TRUE(agent->SetDestination({0, 0, -7}));
    store.Step(20);
    // The agent is walking when this is called and no step follows, so SetDestination itself has
    // to settle the arrival.
    ASSERT_TRUE(agent->SetDestination(agent->transform().position()));
    EXPECT_TRUE(HasArrived(*agent));
}

TEST(Navigation, AgentWithoutAMeshKeepsItsDestinationUntilOneIsBuilt) {
    StoreScene store(false);
    NavMeshAgent* agent = store.Agent(kEntrance);
    EXPECT_FALSE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination(kCounterFront));
    EXPECT_TRUE(agent->pathPending());
    // An infinite distance cannot be within the stopping distance, so game code that leaves out
    // the pending check is not misled either.
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));
    store.Step(10);
    EXPECT_FALSE(HasArrived(*agent));
    // Steps without a mesh must leave the transform exactly as it was.
    EXPECT_EQ(agent->transform().position(), kEntrance);

    // The build places the agents already registered, and the destination kept from before becomes
    // a path in that same call.
    ASSERT_TRUE(store.surface->BuildNavMesh());
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_TRUE(store.StepUntil([&] { return HasArrived(*agent); }, 1500));
}

TEST(Navigation, DisabledAndDestroyedAgentsLeaveTheCrowd) {
    StoreScene store;
    NavMeshAgent* agent = store.Agent(kEntrance);
    NavMeshAgent* other = store.Agent({2, 0, -8}, "Other");
    NavigationWorld& navigation = NavigationWorld::Of(store.world);
    ASSERT_EQ(navigation.agents().size(), 2u);

    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    // A disabled agent refuses the destination and does not remember it: once enabled again, it
    // has no path.
    EXPECT_FALSE(agent->SetDestination(kCounterFront));
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath()) << "re-enabled with no destination";

    store.world.Destroy(&other->gameObject());
    // A step is given for the destruction to take effect before the agents are counted.
    store.Step(1);
    EXPECT_EQ(navigation.agents().size(), 1u);
    ASSERT_TRUE(agent->SetDestination(kCounterFront));
    EXPECT_TRUE(store.StepUntil([&] { return HasArrived(*agent); }, 1500));
}

// The clone must join at the position passed to Instantiate and carry the template's values, while
// the template itself stays out of the crowd.
TEST(Navigation, AgentClonedFromATemplateJoinsTheCrowdWhereItAppears) {
    StoreScene store;
    GameObject* customer = store.world.CreateTemplate("Customer");
    NavMeshAgent* original = customer->AddComponent<NavMeshAgent>();
    original->speed = 1.5f;
    original->stoppingDistance = 0.3f;
    GameObject* clone = store.world.Instantiate(*customer, {3.5f, 0, -8}, IdentityRotation());
    NavMeshAgent* agent = clone->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FALSE(original->isOnNavMesh()) << "templates never walk";
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_EQ(agent->speed, 1.5f);
    EXPECT_LT(Flat(clone->transform().position(), {3.5f, 0, -8}), 0.01f);
    ASSERT_TRUE(agent->SetDestination(kCounterFront));
    EXPECT_TRUE(store.StepUntil([&] { return HasArrived(*agent); }, 1500));
}

TEST(Navigation, EdgesOutlineTheFloorAroundTheUnits) {
    StoreScene store;
    int edges = 0;
    NavigationWorld::Of(store.world).ForEachNavMeshEdge([&](Vector3 a, Vector3 b) {
        ++edges;
        // The midpoint catches an edge that crosses a unit although both its ends are clear.
        for (const Vector3& p : {a, b, (a + b) / 2.0f}) {
            EXPECT_LE(std::max(std::abs(p.x), std::abs(p.z)), 10);
            if (p.y > 0.5f) continue;  // the tops of the units are islands of their own
            for (const GameObject* unit : store.units) EXPECT_FALSE(InsideFootprint(p, *unit));
        }
    });
    // The checks above run once for each edge, so a mesh with none would pass them; this count
    // rules that out.
    EXPECT_GT(edges, 20);
}

} // namespace
} // namespace platform
