#include <benchmark/benchmark.h>

#include <string>

#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "seasonpass/securestore/encryption_manager.h"

namespace {

constexpr double kFrameBudgetMs = 16.7;

// The frame's share a loop's iteration took: its time over the 16.7 ms of 60 frames a second.
benchmark::Counter OfFrameBudget(const benchmark::State& state) {
    return benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetMs / 1000.0,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One encrypted value written (the preference file flushed) and read back, the key derived for
// each, under the shipped settings.
void BM_EncryptedWriteAndRead(benchmark::State& state) {
    platform::testing::HeadlessWorld world;
    world.UseData();
    int value = 0;
    for (auto _ : state) {
        Orrindale::EncryptionManager::SaveInt("Tier", ++value);
        benchmark::DoNotOptimize(Orrindale::EncryptionManager::LoadInt("Tier", 0));
    }
    state.counters["of_frame_budget"] = OfFrameBudget(state);
}
BENCHMARK(BM_EncryptedWriteAndRead)->Unit(benchmark::kMillisecond);

// The pass's five writes in a row after a claim, each flushed.
void BM_FiveEncryptedWrites(benchmark::State& state) {
    platform::testing::HeadlessWorld world;
    world.UseData();
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (const char* key : {"Level", "XP", "Claimed_free", "Claimed_paid", "Bonus"})
            Orrindale::EncryptionManager::SaveInt(key, value);
    }
    state.counters["of_frame_budget"] = OfFrameBudget(state);
}
BENCHMARK(BM_FiveEncryptedWrites)->Unit(benchmark::kMillisecond);

// The baseline: one plain preference written and flushed, and read.
void BM_PlainPreferenceWriteAndRead(benchmark::State& state) {
    platform::testing::HeadlessWorld world;
    int value = 0;
    for (auto _ : state) {
        platform::Preferences::SetInt("Tier", ++value);
        platform::Preferences::Save();
        benchmark::DoNotOptimize(platform::Preferences::GetInt("Tier"));
    }
}
BENCHMARK(BM_PlainPreferenceWriteAndRead)->Unit(benchmark::kMillisecond);

} // namespace
