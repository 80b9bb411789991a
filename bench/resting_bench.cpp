/*
 * Measures what a physics frame costs when the boxes in it have gone to sleep. A scene is built
 * and settled in its constructor, outside the timed loop, and each timed iteration then steps it.
 * One benchmark times each size by itself, while the other steps three sizes in turn and compares
 * their medians. The sleeping share and the landing count are reported beside the times, to show
 * whether the scene really was at rest.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/test_scene.h"

namespace platform {
namespace {

constexpr float kStep = 0.02f;
constexpr float kSide = 0.5f;
// Centre to centre; with sides of 0.5 this leaves gaps of 0.5, so neighbours do not touch.
constexpr float kPitch = 1.0f;

// Listens for landings as the store's boxes do, so that contacts have someone to tell.
class Thud : public Component {
public:
    int landings = 0;
    void OnCollisionEnter(const Collision&) override { ++landings; }
};

// A floor with boxes laid on it in a grid, apart, stepped until every one of them sleeps.
class RestingBoxes {
public:
    explicit RestingBoxes(int count) {
        AddFloor(world_);
        // The smallest square grid that holds the count: 10 boxes give 4 per row, 1000 give 32.
        const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        // Centres the grid on the origin: 4 per row start at -1.5 and end at 1.5.
        const float origin = -0.5f * kPitch * static_cast<float>(perRow - 1);
        for (int i = 0; i < count; ++i) {
            // Half a side up puts each box's underside at y 0, so it has no height to fall from
            // there.
            const Vector3 at(origin + kPitch * static_cast<float>(i % perRow), kSide * 0.5f,
                             origin + kPitch * static_cast<float>(i / perRow));
            BoxCollider* box = AddBox(world_, "Box " + std::to_string(i), at, Vector3(kSide));
            bodies_.push_back(box->gameObject().AddComponent<Rigidbody>());
            thuds_.push_back(box->gameObject().AddComponent<Thud>());
        }
        PhysicsWorld& physics = PhysicsWorld::Of(world_);
        // Stops early once all sleep, or after 500 steps, which is 10 simulated seconds. Boxes may
        // still be awake then, which asleep_share reveals.
        for (int frame = 0; frame < 500 && asleepShare(physics) < 1; ++frame) world_.Step(kStep);
    }

    void Frame() { world_.Step(kStep); }

    double asleepShare() { return asleepShare(PhysicsWorld::Of(world_)); }

    int landings() const {
        int total = 0;
        for (const Thud* t : thuds_) total += t->landings;
        return total;
    }

private:
    double asleepShare(const PhysicsWorld& physics) const {
        const auto asleep = std::count_if(bodies_.begin(), bodies_.end(), [&](const Rigidbody* r) { return physics.BodySleeping(*r); });
        // An empty scene counts as fully asleep, which avoids dividing by zero and ends the
        // settling loop at once.
        return bodies_.empty() ? 1.0 : static_cast<double>(asleep) / static_cast<double>(bodies_.size());
    }

    World world_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Thud*> thuds_;
};

double Milliseconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes a copy because nth_element reorders it. An even count yields the upper of the two middle
// values: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// One headless frame of N resting boxes; /10 is the baseline of /100 and /1000.
void BM_RestingBoxes(benchmark::State& state) {
    RestingBoxes scene(static_cast<int>(state.range(0)));
    // Contacts made while settling are already in the total, so they are subtracted below.
    const int landingsBefore = scene.landings();
    for (auto _ : state) scene.Frame();
    state.counters["asleep_share"] = scene.asleepShare();
    state.counters["landings_while_timed"] = scene.landings() - landingsBefore;
}
BENCHMARK(BM_RestingBoxes)->Arg(10)->Arg(100)->Arg(1000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The three sizes frame by frame in one loop, so that a busy machine slows them alike; the
// ratios are of the median frames.
void BM_RestingBoxesScaling(benchmark::State& state) {
    RestingBoxes ten(10), hundred(100), thousand(1000);
    std::vector<double> tenMs, hundredMs, thousandMs;
    const auto time = [](RestingBoxes& scene, std::vector<double>& into) {
        const auto start = std::chrono::steady_clock::now();
        scene.Frame();
        // The clock is read before push_back runs, so growth of the vector stays out of the
        // sample.
        into.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    };
    // An iteration is one frame of each size, so the benchmark's own time is the sum of all three;
    // the counters separate them.
    for (auto _ : state) {
        time(ten, tenMs);
        time(hundred, hundredMs);
        time(thousand, thousandMs);
    }
    const double ten_ = Median(tenMs), hundred_ = Median(hundredMs), thousand_ = Median(thousandMs);
    state.counters["median_ms_10"] = ten_;
    state.counters["median_ms_100"] = hundred_;
    state.counters["median_ms_1000"] = thousand_;
    state.counters["ratio_100_to_10"] = hundred_ / ten_;
    // A ratio near 100 would mean cost growing in step with the box count; near 1, that a fixed
    // cost per frame dominates.
    state.counters["ratio_1000_to_10"] = thousand_ / ten_;
    state.counters["asleep_share_1000"] = thousand.asleepShare();
}
BENCHMARK(BM_RestingBoxesScaling)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace platform
