#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/playthrough/crowded_store.h"
#include "platform/backend/backend.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/data/data_library.h"
#include "platform/services/application.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/ui_testing.h"
#include "platform/window/draw_calls.h"
#include "platform/window/ui_renderer.h"
#include "store/catalog/product.h"
#include "store/furniture/shelving_unit.h"
#include "store/furniture/empty_shelf_stocking.h"
#include "store/seams/testing/tutorial_done.h"
#include "store/state/data_manager.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall {
namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCola = 19;

// Where the added shelving units stand: rows across the floor, clear of the shipped four and
// of the player's first view from the door.
platform::Vector3 UnitSpot(int index) {
    constexpr float rows[] = {4.0f, -2.0f, 6.5f, -4.5f};
    return {-8.75f + 2.5f * static_cast<float>(index % 8), 0, rows[(index / 8) % 4]};
}

// The boxes are stacked in a strip along the back wall, a layer at a time.
platform::Vector3 BoxSpot(int index) {
    constexpr int columns = 28, rows = 5;
    const int inLayer = index % (columns * rows), layer = index / (columns * rows);
    return {-8.7f + 0.64f * static_cast<float>(inLayer % columns), 0.02f + 0.32f * static_cast<float>(layer),
            8.0f + 0.43f * static_cast<float>(inLayer / columns)};
}

// Where the units and boxes go: the strip along the back wall and the rows above, or the
// crowded play-through's wings, rows and two blocks of four layers.
enum class Layout { BackStrip, PlayThrough };

// The shipped store in a real window, seen by the player from the door, with as many shelving
// units in all as asked (every shelf full) and as many closed boxes of cans resting at the back.
class WindowedStore {
public:
    WindowedStore(int units, int boxes, Layout layout = Layout::BackStrip) : world(kFrame) {
        world.UseData();
        std::string error;
        backend = platform::MakeWindowBackend(error, {1280, 720});
        if (!backend) {
            failure = "no window: " + error;
            return;
        }
        platform::AttachUiDrawing(*backend, world.world());
        if (!world.LoadScene("Store")) {
            failure = "the store scene did not load";
            return;
        }
        platform::Application::SetVSyncCount(0);
        platform::Application::SetTargetFrameRate(-1);
        if (layout == Layout::PlayThrough) {
            if (!CrowdStore(world.world(), units, boxes, failure)) return;
            world.Step();
            StockEmptyShelves(world.world());
            Settle();
            return;
        }
        platform::DataLibrary& library = *world.world().service<platform::DataLibrary>();
        const int shipped = static_cast<int>(world.world().FindObjectsOfType<ShelvingUnit>().size());
        for (int i = 0; i < units - shipped; ++i) {
            platform::GameObject* unit = world.world().Instantiate(*library.Template("Furnitures/ShelvingUnit"));
            unit->transform().SetPosition(UnitSpot(i));
            unit->transform().SetEulerAngles({0, 90, 0});
        }
        world.Step();
        StockEveryEmptyShelf(world.world());
        Product& cola = *DataManager::Instance->GetProductById(kCola);
        for (int i = 0; i < boxes; ++i) {
            platform::GameObject* made = world.world().Instantiate(*library.Template("Boxes/Box_Medium"));
            made->setName("Box_Medium");
            made->transform().SetPosition(BoxSpot(i));
            made->GetComponent<Box>()->RestoreProducts(cola, cola.GetBoxQuantity());
        }
        Settle();
    }

    // Headless until the stacks have settled, then drawn for a while.
    void Settle() {
        world.Step(300);
        for (int i = 0; i < 60; ++i) Frame();
    }

    void Frame() {
        backend->PumpEvents(world.world());
        world.Step();
        backend->Present(world.world());
    }

    platform::testing::HeadlessWorld world;
    testing::TutorialDone tutorialDone;
    std::unique_ptr<platform::Backend> backend;
    std::string failure;
};

// A whole windowed frame of the store (events, the step and the drawing), with frames a second,
// draw calls a frame, the triangles of the scene's shapes handed to GL a frame, and of_frame_budget, the frame's time over the 16.7 ms of 60 frames a
// second. The shipped store as it is (0/0) is the baseline of the two larger ones.
void BM_WindowStoreFrame(benchmark::State& state) {
    WindowedStore store(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!store.failure.empty()) {
        state.SkipWithError(store.failure.c_str());
        return;
    }
    const std::uint64_t callsBefore = platform::DrawCalls::total();
    const std::uint64_t trianglesBefore = platform::DrawCalls::shapeTriangles();
    for (auto _ : state) store.Frame();
    const double frames = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = static_cast<double>(platform::DrawCalls::total() - callsBefore) / frames;
    state.counters["triangles"] = static_cast<double>(platform::DrawCalls::shapeTriangles() - trianglesBefore) / frames;
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["of_frame_budget"] =
        benchmark::Counter(frames * kFrameBudgetMs / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WindowStoreFrame)->Args({0, 0})->Args({20, 100})->Args({35, 1000})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The same frame in the store the crowded play-through builds, its boxes in two blocks of four layers.
void BM_WindowCrowdedStoreFrame(benchmark::State& state) {
    WindowedStore store(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), Layout::PlayThrough);
    if (!store.failure.empty()) {
        state.SkipWithError(store.failure.c_str());
        return;
    }
    for (auto _ : state) store.Frame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WindowCrowdedStoreFrame)->Args({35, 1000})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace
} // namespace Velmora::Brimstall
