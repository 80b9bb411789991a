/*
 * Feeds a street lane with cars through one endless coroutine, begun in Start, that waits a random
 * pause and then spawns. Each spawn copies a random usable template beneath the spawner and tells
 * the copy to drive, after which the car looks after its own removal.
 */
#include "store/traffic/car_spawner.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "store/traffic/car.h"

namespace Velmora::Brimstall {

template <class T>
void CarSpawner::Describe(T& type) {
    type.Field("carPrefabs", &CarSpawner::carPrefabs)
        .Field("minSpawnTime", &CarSpawner::minSpawnTime)
        .Field("maxSpawnTime", &CarSpawner::maxSpawnTime)
        .Field("travelDistance", &CarSpawner::travelDistance);
}

BRIM_REGISTER_TYPE(CarSpawner);

void CarSpawner::Start() { StartCoroutine(SpawnCars()); }

platform::Routine CarSpawner::SpawnCars() {
    for (;;) {
        // The pause comes before the spawn, so the lane is empty at first, and a new pause is
        // drawn for each car.
        co_await platform::WaitForSeconds{world().random().Range(minSpawnTime, maxSpawnTime)};
        SpawnOne();
    }
}

void CarSpawner::SpawnOne() {
    std::vector<const Car*> templates;
    for (const auto& prefab : carPrefabs) {
        if (const Car* car = prefab.get()) templates.push_back(car);
    }
    if (templates.empty()) {
        // Said once: the street simply stays empty.
        if (!warnedEmpty) {
            platform::Debug::LogWarning("CarSpawner '" + gameObject().name() + "' has no car templates; no cars come");
        }
        warnedEmpty = true;
        return;
    }
    // The upper bound must be exclusive: with two templates, an index of 2 would lie past the end.
    const Car* chosen = templates[world().random().Range(0, static_cast<int>(templates.size()))];
    platform::GameObject* spawned = world().Instantiate(chosen->gameObject(), &transform());
    if (Car* car = spawned ? spawned->GetComponent<Car>() : nullptr) car->Move(travelDistance);
}

} // namespace Velmora::Brimstall
