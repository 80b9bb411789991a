/*
 * Times navigation in a small store made of box colliders: rebuilding its whole mesh, and stepping
 * a crowd of agents that walks through it. The colliders go into a world first, the mesh is built
 * next, and agents are added after that and sent between fixed spots. The crowd benchmarks step
 * their scenes once per iteration; the rebuild benchmark has no agents and repeats just the build.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/collider.h"

namespace {

using namespace platform;

constexpr double kFrameBudgetMs = 16.7;
constexpr float kFrame = 1.0f / 60.0f;

void Solid(World& world, const Vector3& position, const Vector3& size) {
    GameObject* go = world.CreateObject("Solid");
    go->transform().SetPosition(position);
    go->AddComponent<BoxCollider>()->size = size;
}

// A 20 x 20 m store: walls with an entrance, two rows of shelving units, a counter.
void BuildStore(World& world) {
    // A centre at -0.1 and a height of 0.2 put the floor's top at y = 0, the height used for the
    // spots and the agents' starting places.
    Solid(world, {0, -0.1f, 0}, {20, 0.2f, 20});
    Solid(world, {0, 1.5f, 10}, {20, 3, 0.2f});
    Solid(world, {10, 1.5f, 0}, {0.2f, 3, 20});
    Solid(world, {-10, 1.5f, 0}, {0.2f, 3, 20});
    // These two panels span x from -10 to -1 and from 1 to 10, leaving an entrance 2 m wide
    // between them.
    Solid(world, {-5.5f, 1.5f, -10}, {9, 3, 0.2f});
    Solid(world, {5.5f, 1.5f, -10}, {9, 3, 0.2f});
    for (float x : {-6.0f, -2.0f, 2.0f, 6.0f}) {
        Solid(world, {x, 1, -3}, {1, 2, 4});
        Solid(world, {x, 1, 3}, {1, 2, 4});
    }
    Solid(world, {7, 0.5f, 8}, {4, 1, 1});
}

// Spots around the store that walking agents are sent between.
const std::vector<Vector3>& Spots() {
    static const std::vector<Vector3> spots{{0, 0, -8}, {-8, 0, -8}, {8, 0, -8}, {-4, 0, 0}, {4, 0, 0}, {0, 0, 6},
                                            {-8, 0, 8}, {7, 0, 6.8f}, {-8, 0, 0}, {8, 0, 0}, {0, 0, 0}, {-4, 0, -6}};
    return spots;
}

class CrowdScene {
public:
    explicit CrowdScene(int agentCount) {
        BuildStore(world);
        NavigationWorld::Of(world).Build(NavMeshBuildSettings{});
        for (int i = 0; i < agentCount; ++i) {
            GameObject* go = world.CreateObject("Customer " + std::to_string(i));
            // Rows of 20, 0.9 m apart, with 0.7 m between rows: agent 45 is in column 5 of row 2,
            // at x = -4.5, z = -7.9. A hundred agents reach z = -6.5, still short of the shelving,
            // which begins at z = -5.
            go->transform().SetPosition({-9 + 0.9f * static_cast<float>(i % 20), 0, -9.3f + 0.7f * static_cast<float>(i / 20)});
            auto* agent = go->AddComponent<NavMeshAgent>();
            agent->speed = 1.5f;
            agent->acceleration = 8;
            agent->stoppingDistance = 0.3f;
            agents.push_back(agent);
        }
        // Two simulated seconds, so that the first planning for the whole crowd stays out of the
        // timed frames.
        for (int i = 0; i < 120; ++i) Frame();
    }

    // One frame: arrived agents are sent on (path planning counts), then the crowd moves.
    void Frame() {
        for (std::size_t i = 0; i < agents.size(); ++i) {
            NavMeshAgent* agent = agents[i];
            // An agent without a path fails this test too, so the first frame gives everyone a
            // destination.
            if (agent->hasPath() && agent->remainingDistance() > agent->stoppingDistance) continue;
            // The counter grows with each destination given, not each frame, so an agent's next
            // spot depends on how many were sent before it. On the first pass agent 0 gets spot 0,
            // agent 1 spot 2 and agent 6 spot 0 again.
            agent->SetDestination(Spots()[(i + next++) % Spots().size()]);
        }
        world.Step(kFrame);
    }

    World world;
    std::vector<NavMeshAgent*> agents;
    std::size_t next = 0;
};

// Keeps the fraction: 250 microseconds become 0.25, where a whole-number count would give 0.
double Milliseconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_NavMeshRebuild(benchmark::State& state) {
    World world;
    BuildStore(world);
    NavigationWorld& navigation = NavigationWorld::Of(world);
    const NavMeshBuildSettings settings;
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool built = navigation.BuildAll(settings);
        totalMs += Milliseconds(std::chrono::steady_clock::now() - start);
        benchmark::DoNotOptimize(built);
        if (!built) state.SkipWithError("navigation mesh not built");
    }
    const double buildMs = totalMs / static_cast<double>(state.iterations());
    state.counters["build_ms"] = buildMs;
    state.counters["of_frame_budget"] = buildMs / kFrameBudgetMs;
    state.counters["polygons"] = navigation.polygonCount();
}
BENCHMARK(BM_NavMeshRebuild)->Unit(benchmark::kMillisecond);

void BM_CrowdFrame(benchmark::State& state) {
    CrowdScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Frame();
    state.counters["agents"] = static_cast<double>(scene.agents.size());
}
BENCHMARK(BM_CrowdFrame)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Both crowds in one run, frame for frame, so that their ratio is measured on equal terms.
void BM_CrowdFrameScaling(benchmark::State& state) {
    CrowdScene small(10), large(100);
    double smallMs = 0, largeMs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        small.Frame();
        smallMs += Milliseconds(std::chrono::steady_clock::now() - start);
        start = std::chrono::steady_clock::now();
        large.Frame();
        largeMs += Milliseconds(std::chrono::steady_clock::now() - start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_10_agents"] = smallMs / n;
    state.counters["ms_100_agents"] = largeMs / n;
    // Both sums cover the same number of frames, so they divide directly; 10 would mean that cost
    // grows in step with the number of agents.
    state.counters["ratio_100_to_10"] = largeMs / smallMs;
    state.counters["100_agents_of_frame_budget"] = largeMs / n / kFrameBudgetMs;
}
BENCHMARK(BM_CrowdFrameScaling)->Unit(benchmark::kMicrosecond);

} // namespace
