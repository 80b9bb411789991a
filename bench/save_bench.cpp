#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/services/application.h"
#include "store/state/game_config.h"
#include "store/state/game_data_stream.h"
#include "store/state/save_system.h"

namespace {

using Velmora::Brimstall::GameData;
using Velmora::Brimstall::SaveSystem;

// A store far larger than a player builds: 500 shelving units of 4 stocked shelves, 1,000 boxes,
// 200 custom prices and 300 licensed products.
GameData LargeStore() {
    GameData data;
    data.Initialize(Velmora::Brimstall::GameConfig());
    for (int i = 0; i < 500; ++i) {
        platform::ClrList<Velmora::Brimstall::ShelfData> shelves;
        for (int s = 0; s < 4; ++s) shelves.Add({1 + (i + s) % 12, 1 + (i * 7 + s) % 40});
        data.SavedFurnitures.Add({1 + i % 2, "Shelving Unit",
                                  Velmora::Brimstall::Location({static_cast<float>(i % 20), 0, static_cast<float>(i / 20)}),
                                  Velmora::Brimstall::Orientation(platform::EulerRotation({0, 90.0f * (i % 4), 0})), false,
                                  shelves});
    }
    for (int i = 0; i < 1000; ++i) {
        data.SavedBoxes.Add({"Box_Medium", Velmora::Brimstall::Location({i * 0.5f, 0, -3}),
                             Velmora::Brimstall::Orientation(platform::IdentityRotation()), 1 + i % 12, i % 30, i % 2 == 0});
    }
    for (int i = 0; i < 200; ++i) data.CustomPrices.Add({i + 1, 100 + i * 3});
    for (int i = 1; i <= 300; ++i) data.LicensedProducts.Add(i);
    return data;
}

// The persistent data folder of this run, removed afterwards.
class BenchFolder {
public:
    BenchFolder() : path_(std::filesystem::temp_directory_path() / ("brimstall-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
        platform::Application::SetPersistentDataPath(path_);
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::size_t SaveSize() {
    static const std::size_t size = Velmora::Brimstall::WriteGameDataStream(LargeStore())->size();
    return size;
}

// Encoding, keeping the previous save as a copy, and the atomic replace.
void BM_SaveLargeStore(benchmark::State& state) {
    BenchFolder folder;
    const GameData data = LargeStore();
    for (auto _ : state) {
        if (!SaveSystem::SaveData(data, "GameData").saved) state.SkipWithError("the save failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SaveSize()));
}
BENCHMARK(BM_SaveLargeStore)->Unit(benchmark::kMillisecond);

// The baseline: as many bytes written to one file and flushed to disk, as a save must be.
void BM_PlainWriteOfASaveSizedFile(benchmark::State& state) {
    BenchFolder folder;
    const std::string bytes(SaveSize(), 'x');
    const auto path = folder.path() / "plain.bin";
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<long>(bytes.size()) &&
                        ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!ok) state.SkipWithError("the plain write failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PlainWriteOfASaveSizedFile)->Unit(benchmark::kMillisecond);

// The encoding alone: the records turned into the stream's bytes in memory.
void BM_EncodeLargeStore(benchmark::State& state) {
    const GameData data = LargeStore();
    for (auto _ : state) {
        auto bytes = Velmora::Brimstall::WriteGameDataStream(data);
        if (!bytes) state.SkipWithError("the encoding failed");
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SaveSize()));
}
BENCHMARK(BM_EncodeLargeStore)->Unit(benchmark::kMillisecond);

// The decoding alone: the stream's bytes in memory read and mapped back onto the records.
void BM_DecodeLargeStore(benchmark::State& state) {
    const auto bytes = Velmora::Brimstall::WriteGameDataStream(LargeStore());
    if (!bytes) state.SkipWithError("the encoding failed");
    for (auto _ : state) {
        auto data = Velmora::Brimstall::ReadGameDataStream(*bytes);
        if (!data) state.SkipWithError("the decoding failed");
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SaveSize()));
}
BENCHMARK(BM_DecodeLargeStore)->Unit(benchmark::kMillisecond);

// Reading, decoding and mapping the stream back onto the records.
void BM_LoadLargeStore(benchmark::State& state) {
    BenchFolder folder;
    if (!SaveSystem::SaveData(LargeStore(), "GameData").saved) state.SkipWithError("the save failed");
    for (auto _ : state) {
        auto loaded = SaveSystem::LoadData("GameData");
        if (loaded.status != Velmora::Brimstall::LoadResult::Status::Loaded) state.SkipWithError("the load failed");
        benchmark::DoNotOptimize(loaded);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SaveSize()));
}
BENCHMARK(BM_LoadLargeStore)->Unit(benchmark::kMillisecond);

// The baseline: the same number of bytes read from a file into memory.
void BM_PlainReadOfASaveSizedFile(benchmark::State& state) {
    BenchFolder folder;
    const auto path = folder.path() / "plain.bin";
    std::ofstream(path, std::ios::binary) << std::string(SaveSize(), 'x');
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        benchmark::DoNotOptimize(bytes.str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SaveSize()));
}
BENCHMARK(BM_PlainReadOfASaveSizedFile)->Unit(benchmark::kMillisecond);

} // namespace
