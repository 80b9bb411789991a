#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/testing/headless_world.h"
#include "store/hub/store_manager.h"
#include "store/traffic/car.h"
#include "store/traffic/car_spawner.h"

namespace Velmora::Brimstall {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The shipped store, closed so that no customer comes, with its road kept at a set number of
// cars: the scene's own lanes are held back and the cars come from the same templates along the
// same lanes, spread over the road at the start and replaced at the lane's start as they leave.
class BusyStreet {
public:
    explicit BusyStreet(int cars) : world(kFrame), cars(cars) {
        world.UseData();
        if (!world.LoadScene("Store")) {
            std::fprintf(stderr, "the store scene did not load\n");
            return;
        }
        lanes = world.world().FindObjectsOfType<CarSpawner>();
        for (CarSpawner* lane : lanes) lane->minSpawnTime = lane->maxSpawnTime = 1e9f;
        world.Step(2);
        StoreManager::Instance->ToggleOpenState(false);
        auto& random = world.world().random();
        while (static_cast<int>(present.size()) < cars) Send(random.Range(0.0f, 0.95f));
    }

    void Frame() {
        std::erase_if(present, [](const auto& car) { return !car; });
        while (static_cast<int>(present.size()) < cars) Send(0);
        world.Step();
    }

private:
    // A car `along` of the way into its lane.
    void Send(float along) {
        CarSpawner& lane = *lanes[sent % lanes.size()];
        const Car& model = *lane.carPrefabs[sent % lane.carPrefabs.size()];
        ++sent;
        platform::GameObject* spawned = world.world().Instantiate(model.gameObject(), &lane.transform());
        spawned->transform().SetLocalPosition({0, 0, along * lane.travelDistance});
        Car* car = spawned->GetComponent<Car>();
        car->Move(lane.travelDistance);
        present.emplace_back(car);
    }

    platform::testing::HeadlessWorld world;
    int cars;
    std::vector<CarSpawner*> lanes;
    std::size_t sent = 0;
    std::vector<platform::Handle<Car>> present;
};

// A frame of the closed store with N cars driving past; the empty street (0) is its baseline.
void BM_StreetFrame(benchmark::State& state) {
    BusyStreet street(static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; ++i) street.Frame();
    for (auto _ : state) street.Frame();
}
BENCHMARK(BM_StreetFrame)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Velmora::Brimstall
