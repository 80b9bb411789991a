#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/testing/headless_world.h"
#include "store/checkout/checkout_counter.h"
#include "store/customers/customer.h"
#include "store/day/time_manager.h"
#include "store/furniture/empty_shelf_stocking.h"
#include "store/testing/store_with_wings.h"
#include "store/hub/store_manager.h"

namespace Velmora::Brimstall {
namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr float kFrame = 1.0f / 60.0f;

// The shipped store from a new game, both wings bought, every shelf full, a cashier at the
// till, open at eight in the morning, with a crowd kept at a set size.
class ShoppingStore {
public:
    explicit ShoppingStore(int crowd) : world(kFrame), crowd(crowd) {
        if (!testing::LoadStoreWithWings(world)) return;
        StockEveryEmptyShelf(world.world());
        Hub().checkoutCounter->SetHasCashier(true);
        TimeManager::Instance->SetTime(8, 0);
        Hub().ToggleOpenState(true);
    }

    StoreManager& Hub() { return *StoreManager::Instance; }
    bool DayEnded() { return Hub().isTodayEnded; }

    // A frame, with those who have gone replaced at the street so that the crowd stays whole:
    // it counts everyone in the scene, those walking out included.
    void Frame() {
        std::erase_if(present, [](const auto& c) { return !c; });
        for (int i = 0; i < kAdmittedPerFrame && static_cast<int>(present.size()) < crowd && Hub().isOpen && !DayEnded(); ++i)
            Admit();
        world.Step();
    }

    // Long enough for the first comers to be spread over the aisles and the line.
    void WarmUp() {
        for (int i = 0; i < 20 * 60; ++i) Frame();
    }

private:
    void Admit() {
        const auto& templates = Hub().customerPrefabs;
        const auto& points = Hub().spawnPoints;
        const Customer* prefab = templates[admitted % templates.size()].get();
        const platform::GameObject* point = points[admitted % points.size()].get();
        ++admitted;
        platform::GameObject* spawned =
            world.world().Instantiate(prefab->gameObject(), point->transform().position(), point->transform().rotation());
        auto* customer = spawned->GetComponent<Customer>();
        Hub().customers.emplace_back(customer);
        present.emplace_back(customer);
    }

    // Two a frame fill the street's spawn points without piling everyone on one spot.
    static constexpr int kAdmittedPerFrame = 2;
    platform::testing::HeadlessWorld world;
    int crowd;
    std::size_t admitted = 0;
    std::vector<platform::Handle<Customer>> present;
};

// A frame of the whole store with its crowd shopping; of_frame_budget is the frame's time over
// the 16.7 ms of 60 frames a second. The empty open store (0) is the baseline beside it.
void BM_StoreFrame(benchmark::State& state) {
    ShoppingStore store(static_cast<int>(state.range(0)));
    store.WarmUp();
    for (auto _ : state) store.Frame();
    state.counters["of_frame_budget"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrameBudgetMs / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StoreFrame)->Arg(0)->Arg(20)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// A whole open day, eight in the morning to the summary, with 50 customers, played headless as
// fast as the machine goes; of_real_day is the time it took over the day's length at the clock's
// normal pace (a game minute a second).
void BM_StoreDay(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ShoppingStore store(50);
        const float opening = TimeManager::Instance->totalMinutes;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        long frames = 0;
        while (!store.DayEnded() && frames < 2 * 24 * 3600 * 60) {
            store.Frame();
            ++frames;
        }
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double dayLength = static_cast<double>(frames) * kFrame;
        state.counters["of_real_day"] = took / dayLength;
        state.counters["game_minutes"] = TimeManager::Instance->totalMinutes - opening;
        state.counters["frames"] = static_cast<double>(frames);
    }
}
BENCHMARK(BM_StoreDay)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace Velmora::Brimstall
