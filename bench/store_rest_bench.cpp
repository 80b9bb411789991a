#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/data/data_library.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "store/seams/tutorial.h"
#include "store/testing/store_with_wings.h"

namespace Velmora::Brimstall {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The shipped store, closed, both wings bought and their floors covered with small boxes in
// rows, stepped until every box sleeps.
class StoreOfRestingBoxes {
public:
    explicit StoreOfRestingBoxes(int count) : world(kFrame) {
        platform::Preferences::SetInt(kTutorialCompletedKey, 1);
        if (!testing::LoadStoreWithWings(world)) return;
        world.Step(2);
        const platform::GameObject& small = *world.world().service<platform::DataLibrary>()->Template("Boxes/Box_Small");
        // Eleven across and forty-nine deep fit in each wing, between its walls.
        constexpr int kAcross = 11, kDeep = 49;
        for (int i = 0; i < count && i < 2 * kAcross * kDeep; ++i) {
            const int inWing = i / 2;
            const float side = i % 2 == 0 ? 1.0f : -1.0f;
            const platform::Vector3 at(side * (10.6f + 0.5f * static_cast<float>(inWing % kAcross)), 0.01f,
                                       -9.6f + 0.4f * static_cast<float>(inWing / kAcross));
            platform::GameObject* box = world.world().Instantiate(small, at, platform::IdentityRotation());
            bodies.push_back(box->GetComponent<platform::Rigidbody>());
        }
        world.StepUntil([this] { return AsleepShare() == 1; }, 20 * 60);
    }
    ~StoreOfRestingBoxes() { platform::Preferences::DeleteKey(kTutorialCompletedKey); }

    double AsleepShare() const {
        const auto asleep = std::count_if(bodies.begin(), bodies.end(), [](const platform::Rigidbody* r) { return r->IsSleeping(); });
        return bodies.empty() ? 1.0 : static_cast<double>(asleep) / static_cast<double>(bodies.size());
    }

    platform::testing::HeadlessWorld world;
    std::vector<platform::Rigidbody*> bodies;
};

// A headless frame of the store with N resting boxes; /10 is the baseline of /100 and /1000.
void BM_RestingBoxesInStore(benchmark::State& state) {
    StoreOfRestingBoxes store(static_cast<int>(state.range(0)));
    for (auto _ : state) store.world.Step();
    state.counters["asleep_share"] = store.AsleepShare();
}
BENCHMARK(BM_RestingBoxesInStore)->Arg(10)->Arg(100)->Arg(1000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Velmora::Brimstall
