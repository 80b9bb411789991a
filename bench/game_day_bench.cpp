#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <vector>

#include "platform/core/world.h"
#include "platform/testing/headless_world.h"
#include "store/checkout/checkout_counter.h"
#include "store/customers/customer.h"
#include "store/day/time_manager.h"
#include "store/furniture/empty_shelf_stocking.h"
#include "store/testing/store_with_wings.h"
#include "store/hub/store_manager.h"
#include "store/seams/testing/tutorial_done.h"

namespace Velmora::Brimstall {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Eight in the morning to ten at night, a game minute a real second.
constexpr double kOpenRealSeconds = 14 * 60;

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The shipped store from a new game past the tutorial, both wings bought, every shelf full and a cashier at the
// till, open at eight, with the customers the store itself sends in. The shelves emptied in the
// last game minute are filled again, as a player keeping up would, so that everyone finds
// something to buy.
class StoreDay {
public:
    explicit StoreDay(bool open) : world(kFrame) {
        if (!testing::LoadStoreWithWings(world)) return;
        StockEveryEmptyShelf(world.world());
        Hub().checkoutCounter->SetHasCashier(true);
        TimeManager::Instance->SetTime(8, 0);
        Hub().ToggleOpenState(open);
        world.Step();
    }

    StoreManager& Hub() { return *StoreManager::Instance; }

    // Plays to closing time; the CPU time counts the frames only, not the restocking.
    void PlayToClosing() {
        int lastMinute = TimeManager::Instance->TotalMinutes();
        const double start = ProcessSeconds();
        double restocking = 0;
        while (!Hub().isTodayEnded && frames < kMaxFrames) {
            world.Step();
            ++frames;
            Watch();
            if (const int minute = TimeManager::Instance->TotalMinutes(); minute != lastMinute) {
                lastMinute = minute;
                const double before = ProcessSeconds();
                StockEveryEmptyShelf(world.world());
                restocking += ProcessSeconds() - before;
            }
        }
        cpuSeconds = ProcessSeconds() - start - restocking;
    }

    long frames = 0;
    double cpuSeconds = 0;
    int shoppers = 0;
    int emptyHanded = 0;

private:
    // Who came in, and who walked out having taken nothing.
    void Watch() {
        for (const auto& customer : Hub().customers) {
            if (!customer) continue;
            const bool known = std::any_of(seen.begin(), seen.end(), [&](const Seen& s) { return s.customer.get() == customer.get(); });
            if (!known) {
                seen.push_back({customer, false});
                ++shoppers;
            }
        }
        for (Seen& s : seen) {
            if (s.customer && !s.customer->Inventory().empty()) s.tookSomething = true;
        }
        std::erase_if(seen, [this](const Seen& s) {
            if (s.customer) return false;
            if (!s.tookSomething) ++emptyHanded;
            return true;
        });
    }

    struct Seen {
        platform::Handle<Customer> customer;
        bool tookSomething;
    };
    static constexpr long kMaxFrames = 2L * 24 * 3600 * 60;
    platform::testing::HeadlessWorld world;
    // After the world, whose preferences it writes to.
    testing::TutorialDone tutorialDone;
    std::vector<Seen> seen;
};

void Report(benchmark::State& state, const StoreDay& day) {
    const double dayLength = static_cast<double>(day.frames) * kFrame;
    state.counters["cpu_seconds"] = day.cpuSeconds;
    state.counters["times_real_time"] = dayLength / day.cpuSeconds;
    state.counters["of_real_day"] = day.cpuSeconds / dayLength;
    state.counters["real_day_seconds"] = dayLength;
    state.counters["shoppers"] = day.shoppers;
    state.counters["empty_handed"] = day.emptyHanded;
}

// A whole day, eight to closing, headless as fast as the machine goes: times_real_time is the
// day's length at the clock's normal pace over the CPU time it took.
void PlayDay(benchmark::State& state, bool open) {
    for (auto _ : state) {
        state.PauseTiming();
        StoreDay day(open);
        state.ResumeTiming();
        day.PlayToClosing();
        Report(state, day);
        if (day.frames * kFrame < kOpenRealSeconds - 1) state.SkipWithError("the day ended before closing time");
    }
}

void BM_GameDay(benchmark::State& state) { PlayDay(state, true); }
BENCHMARK(BM_GameDay)->Iterations(1)->Unit(benchmark::kSecond);

// The same day with the sign turned to closed: the store, its clock and the street, nobody
// shopping. The baseline beside BM_GameDay.
void BM_ClosedGameDay(benchmark::State& state) { PlayDay(state, false); }
BENCHMARK(BM_ClosedGameDay)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace Velmora::Brimstall
