#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_world.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_testing.h"
#include "store/day/time_manager.h"
#include "store/furniture/furniture.h"
#include "store/furniture/empty_shelf_stocking.h"
#include "store/testing/store_with_wings.h"
#include "store/hub/store_manager.h"
#include "store/hud/ui_manager.h"
#include "store/player/hold_button.h"
#include "store/player/player_controller.h"
#include "store/seams/testing/tutorial_done.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall {
namespace {

using platform::Vector3;

constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kShelvingUnitId = 1;

double Milliseconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// The shipped store from a new game with both wings bought and filled up to 35 stocked shelving
// units, open with its customers shopping. The player carries the middle unit back and forth.
class FurnishedStore {
public:
    FurnishedStore() : world(kFrame) {
        if (!testing::LoadStoreWithWings(world)) return;
        // Four units ship; three more in a row by the entrance and fourteen in each wing.
        for (float x : {-6.0f, -3.0f, 3.0f}) Order({x, 0, -4});
        for (float x : {11.6f, 14.7f, -11.6f, -14.7f}) {
            for (float z = -7.5f; z < 8; z += 2.5f) Order({x, 0, z});
        }
        StockEveryEmptyShelf(world.world());
        TimeManager::Instance->SetTime(8, 0);
        Hub().ToggleOpenState(true);
        world.StepSeconds(20);
        player = PlayerController::Instance.get();
        carried = platform::testing::FindAt<Furniture>(world.world(), "Shelving/Shelving Unit 3");
    }

    StoreManager& Hub() { return *StoreManager::Instance; }

    // Picks the unit up where it stands and carries it to `to` (the player three metres short
    // of it, facing north), ready to be put down.
    void CarryTo(const Vector3& to) {
        Stand(carried->transform().position() - Vector3(0, 0, 3));
        carried->Interact(*player);
        world.StepSeconds(0.6);
        Stand(to - Vector3(0, 0, 3));
        world.Step(2);
    }

    struct Placement {
        double pressFrameMs = -1;  // the press of the place button and the rest of its frame
        double untilInUseMs = 0;   // the frames after it until the new mesh is in use
        int framesUntilInUse = 0;
        double slowestFrameMs = 0;  // of those frames
    };

    // The player's press of the place button, pressed again the next frame while a passing
    // customer is in the way, and the frames until the rebuilt mesh is in use, each timed.
    Placement PlaceAndStep(const platform::NavigationWorld& navigation) {
        Placement placement;
        for (int tries = 0; tries < 600 && placement.pressFrameMs < 0; ++tries) {
            const auto start = std::chrono::steady_clock::now();
            UIManager::Instance->placeButton->onClick.Invoke();
            world.Step();
            if (!carried->IsMoving()) placement.pressFrameMs = placement.slowestFrameMs = Milliseconds(std::chrono::steady_clock::now() - start);
        }
        while (placement.pressFrameMs >= 0 && navigation.buildPending() && placement.framesUntilInUse < 600) {
            const auto start = std::chrono::steady_clock::now();
            world.Step();
            const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
            placement.untilInUseMs += ms;
            placement.slowestFrameMs = std::max(placement.slowestFrameMs, ms);
            ++placement.framesUntilInUse;
        }
        return placement;
    }

    platform::testing::HeadlessWorld world;
    testing::TutorialDone tutorialDone;
    PlayerController* player = nullptr;
    Furniture* carried = nullptr;

private:
    void Order(const Vector3& at) {
        const Furniture* original = DataManager::Instance->GetFurnitureById(kShelvingUnitId);
        world.world().Instantiate(original->gameObject(), at, platform::EulerRotation({0, 0, 0}));
    }
    void Stand(const Vector3& at) {
        player->transform().SetPosition(at);
        player->transform().SetRotation(platform::EulerRotation({0, 0, 0}));
        player->rotationX = 0;
        player->playerCamera->transform().SetLocalEulerAngles({0, 0, 0});
    }
};

// A unit put down in the furnished store: the main loop's time for the frame of the placement
// and the frames until the new mesh is in use, beyond as many ordinary frames of the same
// store, over the 16.7 ms budget; paired with the mesh rebuilt whole.
void BM_FurniturePlacement(benchmark::State& state) {
    FurnishedStore store;
    if (!store.carried || !store.player) {
        state.SkipWithError("the store has no middle unit or no player");
        return;
    }
    const auto* surface = store.world.world().FindObjectOfType<platform::NavMeshSurface>();
    platform::NavigationWorld& navigation = platform::NavigationWorld::Of(store.world.world());
    const Vector3 spots[] = {{6, 0, -1}, store.carried->transform().position()};
    constexpr int kOrdinaryFrames = 30;
    // Each placement's figures beyond the ordinary frames after it; their medians are reported,
    // so that a frame the machine took away from the process does not stand for the placement.
    std::vector<double> costs, pressCosts, slowestExtras, frames, wholes;
    double tiles = 0, framesUntilInUse = 0;
    int trip = 0;
    for (auto _ : state) {
        store.CarryTo(spots[trip++ % 2]);
        const FurnishedStore::Placement placed = store.PlaceAndStep(navigation);
        if (placed.pressFrameMs < 0 || navigation.buildPending()) {
            state.SkipWithError("the unit was not put down, or its mesh never came in");
            break;
        }
        framesUntilInUse += placed.framesUntilInUse;
        tiles += navigation.rebuiltTileCount();
        auto start = std::chrono::steady_clock::now();
        store.world.Step(kOrdinaryFrames);
        const double frame = Milliseconds(std::chrono::steady_clock::now() - start) / kOrdinaryFrames;
        frames.push_back(frame);
        pressCosts.push_back(placed.pressFrameMs - frame);
        costs.push_back(placed.pressFrameMs + placed.untilInUseMs - frame * (1 + placed.framesUntilInUse));
        slowestExtras.push_back(placed.slowestFrameMs - frame);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(navigation.BuildAll(surface->settings()));
        wholes.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    }
    if (costs.empty()) return;
    const double n = static_cast<double>(costs.size());
    const double costMs = Median(costs), wholeMs = Median(wholes), pressCost = Median(pressCosts);
    state.counters["placement_ms"] = costMs;
    state.counters["press_frame_ms"] = pressCost;
    state.counters["frames_until_in_use"] = framesUntilInUse / n;
    // The hitch a player would feel: the slowest of those frames beyond an ordinary one.
    state.counters["slowest_frame_extra_ms"] = Median(slowestExtras);
    state.counters["frame_ms"] = Median(frames);
    state.counters["whole_rebuild_ms"] = wholeMs;
    state.counters["of_frame_budget"] = costMs / kFrameBudgetMs;
    state.counters["press_frame_of_frame_budget"] = pressCost / kFrameBudgetMs;
    state.counters["whole_rebuild_of_frame_budget"] = wholeMs / kFrameBudgetMs;
    state.counters["ratio_to_whole_rebuild"] = costMs / wholeMs;
    state.counters["tiles_rebuilt"] = tiles / n;
    state.counters["tiles"] = navigation.tileCount();
}
BENCHMARK(BM_FurniturePlacement)->Iterations(30)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Velmora::Brimstall
