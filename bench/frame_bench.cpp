#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/world.h"

namespace {

// What a typical store component does each frame: a little arithmetic on its transform.
class Spinner : public platform::Component {
public:
    void Update() override { angle += 0.5f; }
    platform::Routine Pulse() {
        for (;;) {
            beats += 1;
            co_await platform::NextFrame{};
        }
    }
    float angle = 0;
    int beats = 0;
};

constexpr int kObjects = 1000;

// A frame of a scene with 1,000 objects, each with an updating component and a running step
// sequence; reported per object.
void BM_FramePerObject(benchmark::State& state) {
    platform::World world;
    for (int i = 0; i < kObjects; ++i) {
        auto* s = world.CreateObject("Object")->AddComponent<Spinner>();
        s->StartCoroutine(s->Pulse());
    }
    world.Step(0.02f);
    for (auto _ : state) world.Step(0.02f);
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerObject);

// The baseline: the same work as a bare loop over the same objects, without the engine.
void BM_BareLoopPerObject(benchmark::State& state) {
    struct Plain {
        float angle = 0;
        int beats = 0;
    };
    std::vector<Plain> objects(kObjects);
    for (auto _ : state) {
        for (auto& o : objects) {
            o.angle += 0.5f;
            o.beats += 1;
        }
        benchmark::DoNotOptimize(objects.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareLoopPerObject);

} // namespace
