#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/services/application.h"
#include "store/state/game_data_stream.h"
#include "store/state/save_system.h"
#include "store/testing/large_store.h"

namespace {

using Velmora::Brimstall::GameData;
using Velmora::Brimstall::SaveSystem;
using Velmora::Brimstall::testing::LargeStore;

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
