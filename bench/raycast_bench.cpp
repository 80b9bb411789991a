/*
 * Times 10,000 rays cast through the physics world against a hand-written loop over the same
 * boxes. One list of boxes feeds both sides: it is turned into colliders in the world and also
 * scanned directly, and the same probes go through each. Both halves run within one benchmark
 * iteration, but only the physics half is handed over as the iteration's time; the other half
 * appears in the counters.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "platform/physics/physics_world.h"
#include "platform/physics/test_scene.h"

namespace platform {
namespace {

constexpr int kRays = 10000;

struct Box {
    Vector3 low;
    Vector3 high;
};

// A small store: floor, four walls, twelve shelving units in three rows, a counter.
std::vector<Box> StoreBoxes() {
    std::vector<Box> boxes;
    // Turns a centre and full size into corners. The floor, centred at y -0.5 and 1 high, spans -1
    // to 0, so its top is at y 0 and the walls, centred at 1.5 and 3 high, stand on it.
    const auto add = [&](const Vector3& center, const Vector3& size) { boxes.push_back({center - size * 0.5f, center + size * 0.5f}); };
    add({0, -0.5f, 0}, {20, 1, 14});
    add({0, 1.5f, 7}, {20, 3, 0.2f});
    add({0, 1.5f, -7}, {20, 3, 0.2f});
    add({10, 1.5f, 0}, {0.2f, 3, 14});
    add({-10, 1.5f, 0}, {0.2f, 3, 14});
    for (int row = 0; row < 3; ++row) {
        for (int unit = 0; unit < 4; ++unit) {
            add({-6.0f + 3.0f * static_cast<float>(unit), 1, -3.0f + 3.0f * static_cast<float>(row)}, {2, 2, 0.6f});
        }
    }
    add({7, 0.5f, -5}, {2.5f, 1, 1});
    return boxes;
}

struct Probe {
    Vector3 origin;
    Vector3 direction;
};

std::vector<Probe> Probes() {
    // The fixed seed repeats the same rays on each run of a build, so timings and hit shares can
    // be compared.
    std::mt19937 random(1234);
    // Origins stay inside the walls, whose inner faces are at x 9.9 and z 6.9 either way, but may
    // fall within a shelving unit.
    std::uniform_real_distribution<float> x(-9, 9), z(-6, 6), y(0.3f, 2.5f), d(-1, 1);
    std::vector<Probe> probes;
    while (static_cast<int>(probes.size()) < kRays) {
        const Vector3 direction(d(random), d(random), d(random));
        // Redraws near-zero vectors, which would normalize badly. The loop counts accepted probes,
        // so a rejected draw does not shorten the list.
        if (glm::length(direction) < 0.1f) continue;
        probes.push_back({{x(random), y(random), z(random)}, glm::normalize(direction)});
    }
    return probes;
}

// The plain slab test; the distance to the nearest box, or a negative number.
float NearestAabb(const std::vector<Box>& boxes, const Probe& p, float maxDistance) {
    float nearest = -1;
    for (const Box& b : boxes) {
        float enter = 0;
        float exit = maxDistance;
        for (int axis = 0; axis < 3; ++axis) {
            // A zero component gives an infinite inverse: the axis then leaves the interval alone
            // if the origin lies strictly between the faces and empties it if outside.
            const float inverse = 1.0f / p.direction[axis];
            float t0 = (b.low[axis] - p.origin[axis]) * inverse;
            float t1 = (b.high[axis] - p.origin[axis]) * inverse;
            // A negative direction meets the high face first. From x 0 heading along +x, the wall
            // from 9.9 to 10.1 gives t0 9.9 and t1 10.1; heading the other way the pair needs
            // swapping.
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            exit = std::min(exit, t1);
        }
        // An origin inside a box leaves enter at 0, so that box is not counted as a hit.
        if (enter <= exit && enter > 0 && (nearest < 0 || enter < nearest)) nearest = enter;
    }
    return nearest;
}

void RaycastsInAStore(benchmark::State& state) {
    World world;
    const std::vector<Box> boxes = StoreBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        AddBox(world, "Box " + std::to_string(i), (boxes[i].low + boxes[i].high) * 0.5f, boxes[i].high - boxes[i].low);
    }
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    const std::vector<Probe> probes = Probes();
    constexpr float kReach = 20;

    double physicsSeconds = 0;
    double aabbSeconds = 0;
    long hits = 0;
    long aabbHits = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const Probe& p : probes) hits += physics.Raycast(Ray(p.origin, p.direction), kReach, ~0, nullptr) ? 1 : 0;
        const auto middle = std::chrono::steady_clock::now();
        for (const Probe& p : probes) aabbHits += NearestAabb(boxes, p, kReach) >= 0 ? 1 : 0;
        const auto end = std::chrono::steady_clock::now();
        const double physicsPart = std::chrono::duration<double>(middle - start).count();
        physicsSeconds += physicsPart;
        aabbSeconds += std::chrono::duration<double>(end - middle).count();
        // Required by UseManualTime below; it keeps the box loop out of the reported time.
        state.SetIterationTime(physicsPart);
    }
    const double rays = static_cast<double>(state.iterations()) * kRays;
    state.counters["ns_per_ray"] = physicsSeconds / rays * 1e9;
    state.counters["aabb_ns_per_ray"] = aabbSeconds / rays * 1e9;
    state.counters["ratio"] = physicsSeconds / aabbSeconds;
    // There is no ceiling, so some upward rays leave without a hit. Comparing this with
    // aabb_hit_share shows whether both sides find similar hits.
    state.counters["hit_share"] = static_cast<double>(hits) / rays;
    state.counters["aabb_hit_share"] = static_cast<double>(aabbHits) / rays;
}
BENCHMARK(RaycastsInAStore)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace platform
